-- Demonstration users: a super user and a cashier, with their staff records and posts.
-- Their first passwords are set by db/instalar --demo (generated there and printed once).
INSERT INTO gen_cargos (id_cargo, descripcion, estado) VALUES
  ('001', 'ADMINISTRADOR', 1),
  ('002', 'CAJERO', 1),
  ('003', 'CONTADOR', 1);

INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, id_usuario, regasistencia) VALUES
  ('41234567', 'RAMOS', 'TICONA', 'ROSA MARIA', '001', 1, '', 0),
  ('42345678', 'HUAMAN', 'CCOPA', 'LUIS ALBERTO', '002', 1, '', 0),
  ('43456789', 'FLORES', 'CONDORI', 'ANA LUCIA', '003', 1, '', 0);

INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, clave_usuario, super_usuario, cambia_clave,
                          user_crea, fecha_registro, mostrar_menu, fec_actualiza, user_actualiza, estado) VALUES
  ('US001', 'ADMIN', '41234567', '', 1, 0, 'US001', CURDATE(), 1, CURDATE(), 'US001', 1),
  ('US002', 'CAJERO', '42345678', '', 0, 1, 'US001', CURDATE(), 0, CURDATE(), 'US001', 1);

UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'SEG01';

INSERT IGNORE INTO seg_atribuser_det (id_atributo, id_usuario, valor) VALUES
  ('CJA01', 'US001', 1), ('CJA02', 'US001', 1), ('CJA03', 'US001', 1),
  ('CJA04', 'US001', 1), ('CJA05', 'US001', 1), ('CON01', 'US001', 1),
  ('CJA02', 'US002', 1);
