-- Loans: a capital-injection loan of S0000001 (guarantor S0000002) paid out on 2026-07-01 in three
-- monthly instalments, the first already billed.
INSERT INTO crd_prestamo (id_solicitud, tipo, fecsolicitud, id_solicitante, id_garante, monto_solicitado, forma_pago,
                          numpagos, estado, id_prestamo, fecha_1_pago) VALUES
  ('P000000001', 'A', '2026-06-24', 'S0000001', 'S0000002', 1500.00, 'M', 3, 'P', '0000000001', '2026-07-01');
UPDATE prg_tablas SET Valor_Indice = 1 WHERE Id_Tabla = 'CRD01';
UPDATE prg_tablas SET Valor_Indice = 1 WHERE Id_Tabla = 'CRD02';

INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total, estado) VALUES
  ('0000000001', 'P000000001', '01', '2026-08-01', 500.00, 15.00, 515.00, 'G'),
  ('0000000002', 'P000000001', '02', '2026-09-01', 500.00, 15.00, 515.00, 'S'),
  ('0000000003', 'P000000001', '03', '2026-10-01', 500.00, 15.00, 515.00, 'S');
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'CRD04';
