-- Menu rows of the cancellations of issued documents (vouchers/): the older model's
-- cancellation by period and the live cancellation of a document found by its number.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1160', 'LE', 'Anulación de Documentos Generados', '', 'DO FORM frm_documentos_emitidos', 0);
-- The live cancellation asks for the document by its number first.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1161', 'LE', 'Anular Comprobante', '', 'DO anular_comprobante_documento', 0);
-- The control lists of issued documents, from which a document is cancelled or its offline
-- issuer's files written.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1162', 'LE', 'Control de Documentos Emitidos', '', 'DO FORM frm_control_doc_emitidos', 0),
  ('M1163', 'LE', 'Documentos Emitidos', '', 'DO FORM frm_documetos_emitidos', 0),
  ('M1164', 'LE', 'Documentos Emitidos por Fondo', '', 'DO FORM frm_listado_documentos_emitidos', 0),
  ('M1165', 'LE', 'Documentos Tributarios Emitidos', '', 'DO FORM frm_doc_emitidos', 0);
