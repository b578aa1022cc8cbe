-- Menu row of billing: a person's collection orders and their lines, read only.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0736', 'LE', 'Órdenes de Cobro por Persona', '', 'DO FORM frm_registro_pagos', 0);
