-- Menu rows of billing: the monthly collection orders of a period (built line by line, built by
-- the server with the delete of an unpaid order, and the status board) and the grease-trap
-- cleaning orders, the list of debt fractionings, the collection control and the orders for many
-- persons.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0720', 'LE', 'Generación de Orden de Cobro Mensual', '', 'DO FORM frm_genera_ocobro_mensual', 0),
  ('M0721', 'LE', 'Generación de Recibo Mensual / Orden de Cobro', '', 'DO FORM frm_generar_recibo_mensual', 0),
  ('M0722', 'LE', 'Estado de Órdenes de Cobro Mensual', '', 'DO FORM frm_generacion_recibo', 0),
  ('M0723', 'LE', 'Órdenes por Limpieza de Trampa de Grasa', '', 'DO FORM frm_genera_orden_tagua', 0),
  ('M0724', 'LE', 'Fraccionamiento de Deudas', '', 'DO FORM frm_fraccionamiento', 0),
  ('M0726', 'LE', 'Control de Cobros', '', 'DO FORM frm_ctrolcobros', 0),
  ('M0727', 'LE', 'Generación de Orden de Cobro Multiple', '', 'DO FORM frm_genorden_masiva', 0);
