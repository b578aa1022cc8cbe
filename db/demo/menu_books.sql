-- Menu rows of the books and tax registers (books/): the purchase and sales register files,
-- their versions, and the journal, ledger and cash and bank books.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M15',   'MN', 'Libros Contables', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1501', 'LE', 'Generación de Archivo de Registro de Compras', '', 'DO FORM frm_genera_registro_compras', 0),
  ('M1502', 'LE', 'Generación de Archivo de Registro de Venta', '', 'DO FORM frm_genera_registro_ventas', 0),
  ('M1503', 'LE', 'Generación de Registro de Compras', '', 'DO FORM frm_generar_registro_compras', 0),
  ('M1504', 'LE', 'Generación de Registro de Ventas', '', 'DO FORM frm_generar_registro_ventas', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1505', 'LE', 'Registros de Compra y Venta Generados', '', 'DO FORM frm_lista_reg_comven_generados', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1520', 'LE', '\\-', '', '', 0),
  ('M1521', 'LE', 'Libro Diario', '', 'DO FORM frn_genera_libro_diario', 0),
  ('M1522', 'LE', 'Libro Mayor', '', 'DO FORM frm_genera_libro_mayor', 0),
  ('M1523', 'LE', 'Libro Caja y Bancos', '', 'DO FORM frm_genera_libro_cajabancos', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1510', 'LE', '\\-', '', '', 0),
  ('M1511', 'LE', 'Libro Diario (txt y Excel)', '', 'DO FORM frm_librodiario_txt', 0),
  ('M1512', 'LE', 'Libro Registro de Compras (txt y Excel)', '', 'DO FORM frm_libro_regcompra', 0),
  ('M1513', 'LE', 'Libro Registro de Ventas (txt y Excel)', '', 'DO FORM frm_libro_regventa', 0),
  ('M1514', 'LE', 'Libro Caja y Bancos (txt y Excel)', '', 'DO FORM frm_libro_cajabancos', 0),
  ('M1515', 'LE', 'Libro Diario Simplificado (txt)', '', 'DO FORM frm_libro_diario_simplificado', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1524', 'LE', 'Libro de Caja y Bancos por Fondo', '', 'DO FORM frm_rpt_libro_caja_bancos', 0);
