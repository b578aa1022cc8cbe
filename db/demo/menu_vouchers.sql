-- Menu row of the payment desk: the payment panel, where the cashier takes a person's payment of
-- collection orders through the voucher screen; granted to the cashier.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0740', 'LE', 'Panel de Cobro', '', 'DO FORM frm_panel_cobro', 0);
