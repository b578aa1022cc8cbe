-- Menu rows of the tax-document types and series (vouchers/): the type list, the older type
-- editor opened for a new type, the document-series list and the receipt-series list.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1170', 'LE', 'Documentos Tributarios', '', 'DO FORM frm_doctrib_listado', 0),
  ('M1171', 'LE', 'Registro de Documento Tributario', '', 'DO FORM frm_doctrib_datos', 0),
  ('M1172', 'LE', 'Series de Documentos a Emitir', '', 'DO FORM frm_seriedoc_listado', 0),
  ('M1173', 'LE', 'Series de Recibos', '', 'DO FORM frm_serie_listado', 0);
