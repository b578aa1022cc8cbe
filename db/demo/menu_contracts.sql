-- Menu rows of the rental contracts (contracts/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M12',   'MN', 'Contratos', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1201', 'LE', 'Generación de Contrato de Alquiler', '', 'DO FORM frm_contrato_nuevo', 0),
  ('M1202', 'LE', 'Control de Contratos de Arriendo', '', 'DO FORM frm_contratos_lista', 0),
  ('M1203', 'LE', 'Contratos de Alquiler', '', 'DO FORM frm_contratos_listado', 0),
  ('M1204', 'LE', 'Contratos por Persona', '', 'DO FORM frm_control_contratos', 0),
  ('M1205', 'LE', 'Revisión de Información de Contratos', '', 'DO FORM frm_estado_contratros', 0),
  ('M1206', 'LE', 'Contratos Alquilados Vigentes', '', 'DO FORM frm_contratos_activos', 0),
  ('M1207', 'LE', 'Renovación de Contrato por Puesto', '', 'DO FORM frm_renovar_contrato', 0),
  ('M1208', 'LE', 'Resolución de Contrato', '', 'DO resolver_contrato', 0);
