-- Assemblies and staff of the demonstration cooperative, with their menu rows: one open
-- assembly with compulsory attendance (its fine run is still to come), a closed talk, and two
-- staff members who clock in and out.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M03',   'MN', 'Registros Generales', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0310', 'LE', 'Asambleas y Charlas', '', 'DO FORM frm_asamblea_listado', 0),
  ('M0311', 'LE', 'Listado de Personal', '', 'DO FORM frm_personal_listado', 0),
  ('M0312', 'LE', 'Registro de Asistencia del Personal', '', 'DO FORM frm_registro_asistencia', 0),
  ('M0313', 'LE', 'Registro de Asistencia (Corrección)', '', 'DO FORM frm_regasistencia', 0);

-- A guard and a cleaner who clock in and out.
INSERT INTO gen_cargos (id_cargo, descripcion, estado) VALUES ('004', 'VIGILANTE', 1), ('005', 'LIMPIEZA', 1);
INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, id_usuario, regasistencia) VALUES
  ('44567890', 'MAMANI', 'QUISPE', 'JUAN CARLOS', '004', 1, '', 1),
  ('45678901', 'CHOQUE', 'APAZA', 'CARMEN ROSA', '005', 1, '', 1);

INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble, descripcion, obligaasist,
                              montomulta, idperiodo, feclimpago, estado) VALUES
  ('0000000001', 'C', '2026-05-16', '10:00', 'CHARLA DE MANIPULACION DE ALIMENTOS', 0, 0, '', '2026-05-10', 0),
  ('0000000002', 'O', '2026-12-20', '18:30', 'ASAMBLEA GENERAL ORDINARIA DE FIN DE AÑO', 1, 20.00, '', '2026-12-15', 1);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 2) WHERE Id_Tabla = 'GEN11';
