-- Menu rows of loans and economic aid (loans/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M13',   'MN', 'Créditos y Auxilios', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1301', 'LE', 'Registro de Solicitud de Préstamo', '', 'DO FORM frm_regprestamo', 0),
  ('M1302', 'LE', 'Procesar Solicitud de Auxilio Economico', '', 'DO FORM frm_solicitudes_x_procesar', 0),
  ('M1303', 'LE', 'Registro y Control de Auxilios Economicos', '', 'DO FORM frm_auxilios_economicos', 0),
  ('M1304', 'LE', 'Registro de Solicitud de Auxilio (anterior)', '', 'DO FORM frm_registro_solicitud_aux', 0),
  ('M1306', 'LE', 'Saldos de Cuenta Corriente de Socios', '', 'DO FORM frm_saldos_ctacte_socios', 0),
  ('M1307', 'LE', 'Liquidaciones de Socios Pendiente de Pago', '', 'DO FORM frm_lista_liquidaciones_deudas', 0),
  ('M1305', 'LE', 'Procesar Solicitudes de Auxilio (anteriores)', '', 'DO FORM frm_solicitudes_auxilio_antiguas', 0);
