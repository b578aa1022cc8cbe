-- Menu row of the electronic-documents board (einvoice/): the vouchers handed to the offline
-- issuer and the dates its database gives back.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M10',   'MN', 'Facturación Electrónica', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1090', 'LE', 'Control de Documentos Electrónicos', '', 'DO FORM frm_facturador', 0);
