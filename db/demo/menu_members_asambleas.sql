-- Assemblies and staff of the demonstration cooperative, with their menu rows: one open
-- assembly with compulsory attendance (its fine run is still to come) and a closed talk.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M03',   'MN', 'Registros Generales', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0310', 'LE', 'Asambleas y Charlas', '', 'DO FORM frm_asamblea_listado', 0);

INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble, descripcion, obligaasist,
                              montomulta, idperiodo, feclimpago, estado) VALUES
  ('0000000001', 'C', '2026-05-16', '10:00', 'CHARLA DE MANIPULACION DE ALIMENTOS', 0, 0, '', '2026-05-10', 0),
  ('0000000002', 'O', '2026-12-20', '18:30', 'ASAMBLEA GENERAL ORDINARIA DE FIN DE AÑO', 1, 20.00, '', '2026-12-15', 1);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 2) WHERE Id_Tabla = 'GEN11';
