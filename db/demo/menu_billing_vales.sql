-- Menu rows of billing's older vouchers: the free voucher and the expense with its received document.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0760', 'LE', 'Registro de Comprobante', '', 'DO FORM frm_emitir_documento_tributario', 0),
  ('M0761', 'LE', 'Registro de Egreso', '', 'DO FORM frm_egreso', 0);
