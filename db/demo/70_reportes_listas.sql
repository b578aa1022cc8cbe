-- What the report lists of the menu show: a fortnight of staff attendance, a leaving member's
-- liquidation still owed and current-account movements, and an older parking sheet with one
-- plate's entries (the rental contracts are in 72_contratos.sql).

-- Attendance of the two staff members who sign in (menu_members_asambleas.sql), Monday to Saturday.
INSERT INTO gen_regasistencia (id_registro, id_persona, id_fecha, fecha, horingreso, horsalida) VALUES
  ('4456789020261214', '44567890', '20261214', '2026-12-14', '07:52', '17:00'),
  ('4456789020261215', '44567890', '20261215', '2026-12-15', '08:10', '17:30'),
  ('4456789020261216', '44567890', '20261216', '2026-12-16', '08:00', ''),
  ('4456789020261217', '44567890', '20261217', '2026-12-17', '07:58', '17:05'),
  ('4456789020261218', '44567890', '20261218', '2026-12-18', '08:25', '17:00'),
  ('4456789020261219', '44567890', '20261219', '2026-12-19', '08:00', '13:45'),
  ('4567890120261214', '45678901', '20261214', '2026-12-14', '08:03', '16:50'),
  ('4567890120261215', '45678901', '20261215', '2026-12-15', '07:45', '17:15'),
  ('4567890120261217', '45678901', '20261217', '2026-12-17', '08:00', '17:00'),
  ('4567890120261218', '45678901', '20261218', '2026-12-18', '', '17:00'),
  ('4567890120261219', '45678901', '20261219', '2026-12-19', '08:15', '12:40');

-- A member who left in November: 1,250.00 to refund, 450.00 of it still owed.
INSERT INTO gen_liquida_socio (id_socio, monto_acumulado, id_liquidacion, fec_liquidacion, monto_liquida, saldo_liquida)
  VALUES ('S0000004', 1250.00, '0000000001', '2026-11-20', 1250.00, 450.00)
  ON DUPLICATE KEY UPDATE id_liquidacion = '0000000001', fec_liquidacion = '2026-11-20', monto_liquida = 1250.00,
                          saldo_liquida = 450.00;

-- Current-account movements of two members.
CALL gen_nuevo_indice('CTB03', @zv_cta1);
CALL gen_nuevo_indice('CTB03', @zv_cta2);
CALL gen_nuevo_indice('CTB03', @zv_cta3);
CALL gen_nuevo_indice('CTB03', @zv_cta4);
-- The withdrawal went out with its egress document (cja20's type, cja22's series).
CALL gen_nuevo_indice('DTE01', @zv_ret_doc);
CALL gen_nuevo_indice('DTE02', @zv_ret_lin);
UPDATE ctb_serie_doc SET correlativo = correlativo + 1 WHERE id_serie = '005';
SELECT correlativo INTO @zv_ret_num FROM ctb_serie_doc WHERE id_serie = '005';
CALL crd_escribir_egreso(@zv_ret_doc, @zv_ret_lin, '005', '005', @zv_ret_num, '2026-11-12', 'S0000002',
                         crd_nombre('S0000002', 0), 75.50, 'CT0', '2026-11-12', 'CS', 'SOLICITUD DEL SOCIO', 'US001',
                         '2026-11-12', '0027', 'RETIRO DE CUENTA CORRIENTE DEL SOCIO', 'SOLICITUD DEL SOCIO', '001',
                         '2026-11-12', 'XXXXXX', '');
INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, justifica, monto, fecregistro, iduserreg, id_doccja)
VALUES
  (@zv_cta1, 'S0000002', 'A', 'APORTE EXTRAORDINARIO', 'ACUERDO DE ASAMBLEA', 250.00, '2026-09-05', 'US001', 'XXXXXXXXXX'),
  (@zv_cta2, 'S0000002', 'A', 'APORTE EXTRAORDINARIO', 'ACUERDO DE ASAMBLEA', 10.00, '2026-10-05', 'US001', 'XXXXXXXXXX'),
  (@zv_cta3, 'S0000002', 'R', 'RETIRO DE CUENTA CORRIENTE DEL SOCIO', 'SOLICITUD DEL SOCIO', 75.50, '2026-11-12', 'US001',
   @zv_ret_doc),
  (@zv_cta4, 'S0000003', 'A', 'APORTE EXTRAORDINARIO', 'ACUERDO DE ASAMBLEA', 180.00, '2026-09-05', 'US001', 'XXXXXXXXXX');

-- An older parking sheet and a plate that comes back.
INSERT INTO proc_tipovehiculos (id_tipo, descripcion, tarif_noct, tarif_diur, estado) VALUES
  ('001', 'AUTOMOVIL', 8.00, 6.00, 1), ('002', 'CAMIONETA', 10.00, 8.00, 1), ('003', 'MOTOTAXI', 4.00, 3.00, 1);
INSERT INTO proc_registro_cochera (id_registro, numplantilla, fecha, placa, turno, id_tipo, color, chofer, fpago, importe,
                                   responsable, id_comprobante, tipo) VALUES
  ('0000000001', '00000001', '2026-12-14', 'ABC123', 'N', '001', 'AZUL', 'SALAZAR MENDOZA RICARDO', 'CR', 8.00, '44567890', '0000000000', 'D'),
  ('0000000002', '00000001', '2026-12-14', 'XYZ789', 'N', '002', 'BLANCO', 'PEREZ LUNA JOSE', 'CT', 10.00, '44567890', '0000000000', 'D'),
  ('0000000003', '00000001', '2026-12-14', 'MTX045', 'N', '003', 'ROJO', 'CCAMA RIOS JUAN', 'CT', 4.00, '44567890', '0000000000', 'D'),
  ('0000000004', '00000002', '2026-12-15', 'ABC123', 'D', '001', 'AZUL', 'SALAZAR MENDOZA RICARDO', 'CR', 6.00, '45678901', '0000000000', 'D');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 4) WHERE Id_Tabla = 'PRC01';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'PRC02';
