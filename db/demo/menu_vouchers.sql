-- Menu rows of the payment desk: the payment panel, where the cashier takes a person's payment of
-- collection orders through the voucher screen; granted to the cashier.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0740', 'LE', 'Panel de Cobro', '', 'DO FORM frm_panel_cobro', 0);
-- The voucher from a person's pending items: its program asks for the person first.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0741', 'LE', 'Emisión de Comprobante', '', 'DO emitir_comprobante_persona', 0);
