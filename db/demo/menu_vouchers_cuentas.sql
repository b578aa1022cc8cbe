-- Menu rows of the credit documents receivable, the cash movements by fund, the re-split of
-- issued documents and the payable documents (vouchers/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1180', 'LE', 'Cuentas por Cobrar', '', 'DO FORM frm_ctas_cobrar', 0),
  ('M1181', 'LE', 'Movimiento en Caja', '', 'DO FORM frm_movimientos_x_caja', 0),
  ('M1182', 'LE', 'Restructuración de Montos Documentos', '', 'DO FORM frm_actualizar_x_cnfconcepto', 0),
  ('M1183', 'LE', 'Listado de Documentos por Pagar', '', 'DO FORM frm_listado_cunetas_x_pagar', 0),
  ('M1184', 'LE', 'Registro de Documento por Pagar', '', 'DO FORM frm_doc_x_pagar', 0),
  ('M1185', 'LE', 'Documentos Pendientes de Pago', '', 'DO FORM sel_docxpagar', 0),
  ('M1186', 'LE', 'Cuentas por Pagar por Acreedor', '', 'DO FORM frm_seleccion_ctas_x_pagar', 0);
