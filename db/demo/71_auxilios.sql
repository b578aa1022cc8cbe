-- Economic aid: the four aid types (a capital injection repaid by schedule, a single-order
-- advance, social assistance and death aid, not repaid) with their payout and recovery concepts,
-- and one request waiting for the committee and one rejected, dated from the installation day.
INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                           afecto_impuesto, afecto_recargo, exonerado) VALUES
  ('0050', 'DESEMBOLSO DE AUXILIO ECONOMICO', 'DESEMB. AUX.', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0051', 'RECUPERACION DE AUXILIO ECONOMICO', 'RECUP. AUX.', 'M', 0, 1, 0, 1, 0, 0, 0);

INSERT INTO ope_confauxecon (id_tipo, descripcion, monto_minimo, monto_maximo, devolucion, interes_mensual,
                             num_min_cuota, num_max_cuota, dias_cuota01, id_concepto_egreso, id_concepto_cobro, comite,
                             gen_orden) VALUES
  ('A', 'INYECCION DE CAPITAL', 100.00, 3000.00, 1, 2.00, 1, 6, 15, '0050', '0051', 'C', 0),
  ('O', 'ADELANTO A UNA SOLA ORDEN', 100.00, 1000.00, 1, 0.00, 1, 1, 30, '0050', '0051', 'C', 1),
  ('S', 'ASISTENCIA DE SALUD', 50.00, 500.00, 0, 0.00, 0, 0, 0, '0050', '', 'S', 0),
  ('M', 'FALLECIMIENTO', 1500.00, 1500.00, 0, 0.00, 0, 0, 0, '0050', '', 'S', 0);

INSERT INTO aux_registro_auxilio (id_solicitud, fecsolictud, tipo_solicitud, id_solicitante, id_garante,
                                  monto_solicitado, fondo_solicitante, fondo_garante, fecha_aprobacion, aprobador,
                                  id_socio_pdte, estado) VALUES
  ('A000000001', CURDATE() - INTERVAL 2 DAY, 'A', 'S0000003', 'S0000001', 1200.00, 0.00, 0.00, '1900-01-01', '', '', 'S'),
  ('A000000002', CURDATE() - INTERVAL 20 DAY, 'S', 'S0000004', '', 300.00, 0.00, 0.00, CURDATE() - INTERVAL 18 DAY,
   'CSCS', 'S0000002', 'R');
-- A death aid of the older request screen waiting for its processing.
INSERT INTO aux_registro_auxilio (id_solicitud, fecsolictud, tipo_solicitud, id_solicitante, id_garante,
                                  monto_solicitado, fondo_solicitante, fondo_garante, estado) VALUES
  ('A000000003', CURDATE() - INTERVAL 1 DAY, 'M', 'S0000005', '', 1500.00, 0.00, 0.00, 'S');
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'CRD05';

-- A health assistance loan request waiting for its payout (it has no instalments).
INSERT INTO crd_prestamo (id_solicitud, tipo, fecsolicitud, id_solicitante, id_garante, monto_solicitado, forma_pago,
                          numpagos, estado, id_prestamo, fecha_1_pago, id_docdesembolso) VALUES
  ('P000000002', 'M', CURDATE() - INTERVAL 3 DAY, 'S0000004', '', 350.00, '', 0, 'R', '', '1900-01-01', '');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 2) WHERE Id_Tabla = 'CRD01';
