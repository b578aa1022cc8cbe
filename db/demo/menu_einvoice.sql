-- Menu row of the daily summaries of sales receipts (einvoice/), in the vouchers' menu.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M11',   'MN', 'Comprobantes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1195', 'LE', 'Resumen Diario de Boletas', '', 'DO FORM frm_listado_resumenes', 0);
