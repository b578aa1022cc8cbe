-- Menu rows of the cancellations of issued documents (vouchers/): the older model's
-- cancellation by period and the live cancellation of a document found by its number.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1160', 'LE', 'Anulación de Documentos Generados', '', 'DO FORM frm_documentos_emitidos', 0);
-- The live cancellation asks for the document by its number first.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1161', 'LE', 'Anular Comprobante', '', 'DO anular_comprobante_documento', 0);
