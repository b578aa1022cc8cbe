-- The person register with its menu rows, and two more persons of the demonstration cooperative:
-- a tenant who is also a third party and a member with a folio and a tax-portal user.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M03',   'MN', 'Registros Generales', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0320', 'LE', 'Registro de Personas', '', 'DO FORM frm_personas_listado', 0),
  ('M0321', 'LE', 'Generación de Código de Socio', '', 'DO FORM frm_cambio_codigo', 0);

INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, folio, user_sol, socio,
                          inquilino, tercero, fecregistro, user_registra, id_estado) VALUES
  ('46372819', '46372819', '', 'PALOMINO', 'CCAHUANA', 'YESENIA', 'F', '1993-08-09', '', '', 0, 1, 1, '2025-11-03', 'US001', ''),
  ('S0000006', '29384756', '10293847561', 'CARDENAS', 'HUILLCA', 'FORTUNATO', 'M', '1960-02-17', '112', 'cardenas60',
   1, 0, 0, '2021-04-12', 'US001', '01');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 6) WHERE Id_Tabla = 'GEN01';

-- The person status and history screens (persons/).
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0322', 'LE', 'Status de Persona Registrada', '', 'DO FORM frm_hist_persona', 0),
  ('M0323', 'LE', 'Historico de Recibos Emitidos a Personas', '', 'DO FORM frm_histpersona', 0);
