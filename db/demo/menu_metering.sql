-- Menu rows of metering: the two stall lists that lead to a stall's service readings.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M06',   'MN', 'Medidas y Servicios', '', '', 0),
  ('M0601', 'LE', 'Registro de Medidas por Puesto', '', 'DO FORM frm_registrar_medidas', 0),
  ('M0602', 'LE', 'Medidas de Servicios por Periodo', '', 'DO FORM frm_reg_medida_servicio', 0);
