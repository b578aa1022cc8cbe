-- Purchase and sales registers: June 2026 posted under the registers' entry kind (CTB03 'RC'),
-- with its sales (one receipt whose customer gave no number, shown invalid until corrected) and
-- its received invoices (one supplier without a RUC), so that the register screens show rows.
INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202606', 'JUNIO - 2026', '2026-06-30');

INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision, fecvenc,
                                 numruc, numdni, razsocial, subtotal, impuesto, total, id_user_genera, estado,
                                 fec_registro, fecemi_docsustento) VALUES
  ('RV00000001', 'I', '001', 'F001', '00000031', '2026-06-03', '2026-06-03', '20601234567', '',
   'DISTRIBUIDORA ANDINA S.A.C.', 500.00, 90.00, 590.00, 'US001', 1, '2026-06-03', '2026-06-03'),
  ('RV00000002', 'I', '002', 'B001', '00000140', '2026-06-10', '2026-06-10', '', '40111222',
   'MAMANI QUISPE JUAN CARLOS', 84.75, 15.25, 100.00, 'US002', 1, '2026-06-10', '2026-06-10'),
  ('RV00000003', 'I', '002', 'B001', '00000141', '2026-06-18', '2026-06-18', '', '',
   'CLIENTE VARIOS', 50.76, 9.14, 59.90, 'US002', 1, '2026-06-18', '2026-06-18'),
  ('RV00000004', 'I', '001', 'F001', '00000032', '2026-06-25', '2026-07-25', '10471258361', '',
   'TORRES LLANOS KATHERINE', 254.24, 45.76, 300.00, 'US001', 1, '2026-06-25', '2026-06-25');

INSERT INTO ctb_docxpagar (id_documento, id_doctrib, serie, correlativo, fec_emision, numruc, numdni, razsocial, forpago,
                           fecvenc, afecto, impuesto, total, saldo, fecregistro, id_userreg, id_detraccion) VALUES
  ('RC00000001', '006', 'F002', '00004410', '2026-06-12', '20555666777', '', 'FERRETERIA EL SOL SAC', 'C30',
   '2026-07-12', 250.00, 45.00, 295.00, 295.00, '2026-06-12', 'US001', '000'),
  ('RC00000002', '007', 'E001', '00000077', '2026-06-15', '', '40506978', 'MAMANI FLORES TEODORO', 'CT0',
   '2026-06-15', 0.00, 0.00, 800.00, 800.00, '2026-06-15', 'US001', '000'),
  ('RC00000003', '006', 'F010', '00000123', '2026-06-20', '', '', 'GASFITERIA EL TUBO E.I.R.L.', 'CT0',
   '2026-06-20', 101.69, 18.31, 120.00, 120.00, '2026-06-20', 'US001', '000');

INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, id_regasiento, fec_asiento,
                          fec_registro, user_registra, tipo, torigen) VALUES
  ('RC00000001', '202606', '121201', 1049.90, 0, 'RC', 'RV00000001', '2026-06-30', '2026-07-01', 'US001', 'A', 'C'),
  ('RC00000002', '202606', '401111', 0, 160.15, 'RC', 'RV00000001', '2026-06-30', '2026-07-01', 'US001', 'A', 'C'),
  ('RC00000003', '202606', '701101', 0, 889.75, 'RC', 'RV00000001', '2026-06-30', '2026-07-01', 'US001', 'A', 'C');
