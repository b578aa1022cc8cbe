-- Menu rows of metering: the two stall lists that lead to a stall's service readings, the
-- electricity and water control (one row per service), the table rental register, the monthly
-- entry screens, the monthly reading sheets, the reading control board and the two metering prints.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M06',   'MN', 'Medidas y Servicios', '', '', 0),
  ('M0601', 'LE', 'Registro de Medidas por Puesto', '', 'DO FORM frm_registrar_medidas', 0),
  ('M0602', 'LE', 'Medidas de Servicios por Periodo', '', 'DO FORM frm_reg_medida_servicio', 0),
  ('M0603', 'LE', 'Control de Consumo Eléctrico', '', 'DO FORM frm_control_consumo_electrico WITH "E"', 0),
  ('M0604', 'LE', 'Control de Consumo de Agua', '', 'DO FORM frm_control_consumo_electrico WITH "A"', 0),
  ('M0605', 'LE', 'Registro de Alquiler de Mesas', '', 'DO FORM frm_registro_alquiler_mesas', 0),
  ('M0606', 'LE', 'Ingreso de Medidas de Luz del Periodo', '', 'DO FORM frm_ingreso_medida_luz', 0),
  ('M0607', 'LE', 'Ingreso de Medidas de Agua del Periodo', '', 'DO FORM frm_ingreso_medida_agua', 0),
  ('M0608', 'LE', 'Ingreso de Alquiler de Mesas del Periodo', '', 'DO FORM frm_ingreso_alquiler_mesas', 0),
  ('M0609', 'LE', 'Planilla de Medidas de Luz', '', 'DO FORM frm_registro_medida_electricidad', 0),
  ('M0610', 'LE', 'Planilla de Medidas de Agua', '', 'DO FORM frm_registro_medida_agua', 0),
  ('M0611', 'LE', 'Control de Medidas de Servicios', '', 'DO FORM frm_registro_medidas', 0),
  ('M0612', 'LE', 'Lista para Toma de Medidas', '', 'DO FORM frm_imprimir_lista_medida', 0),
  ('M0613', 'LE', 'Consumo de Servicios por Puesto', '', 'DO FORM frm_padron_puestos', 0);
