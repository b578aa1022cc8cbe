-- The register of incoming correspondence: its three menu rows, the kinds of documents, and a
-- few letters received today and on the days before, the first with its scan.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M04',   'MN', 'Administración', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0440', 'LE', 'Mesa de Partes: Documentos Recepcionados', '', 'DO FORM frm_documentos_recepcionados', 0),
  ('M0441', 'LE', 'Consulta de Documentos Recepcionados', '', 'DO FORM frm_consulta_recepcion', 0),
  ('M0442', 'LE', 'Tipos de Documentos a Recepcionar', '', 'DO FORM frm_tipo_docum_recep', 0);

INSERT INTO mp_tipodocumento (id_tdoc, descripcion, estado) VALUES
  ('001', 'OFICIO', 1), ('002', 'CARTA', 1), ('003', 'SOLICITUD', 1), ('004', 'RESOLUCION', 1),
  ('005', 'TELEGRAMA', 0);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 5) WHERE Id_Tabla = 'MP001';

INSERT INTO mp_documento (id_registro, id_tdocumento, coddocumento, numfolio, nomremite, fecrecepcion, horrecep,
                          minrecep, id_destino, desc_tenor, observa, id_userregistra) VALUES
  ('0000000001', '001', 'OF-0412-2026-MML', 3, 'MUNICIPALIDAD METROPOLITANA DE LIMA', CURDATE(), '09', '15',
   '41234567', 'INSPECCION TECNICA DE SEGURIDAD EN EDIFICACIONES', 'PLAZO DE 10 DIAS', 'US001'),
  ('0000000002', '002', 'S/N', 1, 'SEDAPAL', CURDATE(), '11', '40', '43456789',
   'PROGRAMACION DE CORTE DE AGUA POR MANTENIMIENTO', '', 'US001'),
  ('0000000003', '003', '0027', 2, 'CARDENAS HUILLCA FORTUNATO', CURDATE() - INTERVAL 1 DAY, '16', '05',
   '41234567', 'SOLICITA CAMBIO DE GIRO DEL PUESTO', '', 'US002'),
  ('0000000004', '004', 'RI-155-2026', 4, 'SUNAT', CURDATE() - INTERVAL 40 DAY, '10', '00', '43456789',
   'RESOLUCION DE INTENDENCIA SOBRE FRACCIONAMIENTO', 'ARCHIVAR EN CONTABILIDAD', 'US001'),
  ('0000000005', '002', 'C-88', 1, 'SUNAT', CURDATE() - INTERVAL 2 DAY, '12', '30', '43456789',
   'COMUNICACION DE CAMBIO DE DOMICILIO FISCAL', '', 'US001');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 5) WHERE Id_Tabla = 'MP002';

-- A one-page PDF as the scan of the first letter.
INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion, archivo) VALUES
  ('0000000001', '0000000001', '01', 'REGISTRO RECEPCION:0000000001',
   '%PDF-1.1\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 1) WHERE Id_Tabla = 'GEN14';

-- A member's copy of the identity document, listed by the person screen's attachments.
INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion, archivo)
  SELECT '0000000002', 'S0000006', '01', 'COPIA DE DNI', archivo FROM gen_archivos WHERE id_registro = '0000000001';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 2) WHERE Id_Tabla = 'GEN14';
