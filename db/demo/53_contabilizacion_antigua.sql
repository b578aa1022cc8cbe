-- Menu rows of the older postings, the provisions and the entry reports.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0560', 'LE', '\\-', '', '', 0),
  ('M0561', 'LE', 'Contabilización y Generación de Asientos', '', 'DO FORM contabilizar_periodo', 0),
  ('M0562', 'LE', 'Contabilización de Periodo (Provisiones, Caja, Reconocimiento)', '', 'DO FORM frm_contabilización_asientos', 0),
  ('M0563', 'LE', 'Contabilización de Movimientos', '', 'DO FORM frm_procesar_asientos', 0),
  ('M0564', 'LE', 'Provisión por Periodo', '', 'DO FORM frm_procesar_provision', 0),
  ('M0565', 'LE', 'Proyección de Provisión', '', 'DO FORM frm_provicion', 0),
  ('M0566', 'LE', '\\-', '', '', 0),
  ('M0567', 'LE', 'Asientos Contables por Periodo', '', 'DO FORM frm_asientos_periodo', 0),
  ('M0568', 'LE', 'Asientos Contables Detallado por Periodo', '', 'DO FORM frm_asientos_detallado_x_periodo', 0),
  ('M0569', 'LE', 'Asientos Contables Detallado Documento en Periodo', '', 'DO FORM frm_asientos_detalle_x_documento_periodo', 0),
  ('M0570', 'LE', 'Control de Procesos Contabilización', '', 'DO FORM frn_control_contabilización', 0);
