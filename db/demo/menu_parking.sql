-- Menu rows of the parking lot (parking/): the day sheets, the plate replacement and the vehicle
-- register in upkeep mode, the older sheet voucher; the older model's vehicle types, sheet lists, older sheet, income query and summary,
-- and its credit voucher.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M14',   'MN', 'Cochera', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1401', 'LE', 'Control de Registro de Cochera', '', 'DO FORM frm_cochera_listado', 0),
  ('M1402', 'LE', 'Vehiculos Registrados', '', 'DO FORM frm_buscar_vehiculo WITH "M"', 0),
  ('M1403', 'LE', 'Reemplazo de Placa', '', 'DO FORM frm_remplazaplaca', 0),
  ('M1404', 'LE', 'Tipos de Vehiculo y Tarifas', '', 'DO FORM frm_tvehiculo_listado', 0),
  ('M1405', 'LE', 'Listado de Plantillas', '', 'DO FORM frm_cochera', 0),
  ('M1406', 'LE', 'Plantillas Registradas', '', 'DO FORM frm_plantillas_registradas', 0),
  ('M1407', 'LE', 'Consulta de Ingresos por Vehiculo', '', 'DO FORM frm_consulta_ingresos_cochera', 0),
  ('M1408', 'LE', 'Registro de Ingresos de Cochera', '', 'DO FORM frm_registro_cochera', 0),
  ('M1409', 'LE', 'Resumen de Ingresos por Periodo', '', 'DO FORM frm_resume_cochera_ingreso_x_fecha', 0),
  ('M1410', 'LE', 'Comprobante de Servicio de Cochera', '', 'DO FORM frm_genera_comprob_cochera', 0),
  ('M1411', 'LE', 'Comprobante de Cochera a Credito', '', 'DO FORM frm_emitir_comprobate_cochera', 0);
