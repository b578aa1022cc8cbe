-- Menu rows of the income and expense vouchers (vouchers/): the free voucher of either kind, the
-- person voucher with part payments (its program asks for the person first) and the expense
-- payment with its detraction line; granted to the cashier in permisos_cajero.sql.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1190', 'LE', 'Emisión de Documento de Ingreso', '', 'DO FORM frm_emision_documento WITH "I"', 0),
  ('M1191', 'LE', 'Emisión de Documento de Egreso', '', 'DO FORM frm_emision_documento WITH "E"', 0),
  ('M1192', 'LE', 'Emisión de Documento', '', 'DO FORM frm_emision_documento', 0),
  ('M1193', 'LE', 'Registro de Egreso', '', 'DO FORM frm_registro_egreso', 0),
  ('M1194', 'LE', 'Emisión de Comprobante de Pago', '', 'DO emitir_comprobate_persona', 0);
