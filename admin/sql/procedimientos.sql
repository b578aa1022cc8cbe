-- Security procedures. Each parameter has its column's type (docs/datos.md: the gateway sends an
-- empty value as 0 or the empty date).
DELIMITER $$

DROP PROCEDURE IF EXISTS seg_obtener_usuario_x_nomuser $$
CREATE PROCEDURE seg_obtener_usuario_x_nomuser(IN p_nombre_usuario VARCHAR(20))
BEGIN
  -- Inactive users are listed too: the login refuses them with its own message.
  SELECT u.id_usuario, u.nombre_usuario, u.id_personal, u.clave_usuario, u.super_usuario,
         u.cambia_clave, u.user_crea, u.fecha_registro, u.mostrar_menu, u.fec_actualiza,
         u.user_actualiza, u.estado
    FROM seg_usuarios u
   WHERE u.nombre_usuario = TRIM(p_nombre_usuario);
END $$

-- The own-password change writes only the password columns.
DROP PROCEDURE IF EXISTS seg_cambiar_clave_usuario $$
CREATE PROCEDURE seg_cambiar_clave_usuario(IN p_id_usuario VARCHAR(10), IN p_clave VARCHAR(128),
                                           IN p_fecha DATE)
BEGIN
  UPDATE seg_usuarios
     SET clave_usuario = p_clave, cambia_clave = 0,
         fec_actualiza = p_fecha, user_actualiza = p_id_usuario
   WHERE id_usuario = p_id_usuario;
  SELECT ROW_COUNT() AS cambiados;
END $$

-- Replaces a stored value (an old scrambled password) by its hash, only while it is unchanged.
DROP PROCEDURE IF EXISTS seg_reemplazar_clave_usuario $$
CREATE PROCEDURE seg_reemplazar_clave_usuario(IN p_id_usuario VARCHAR(10), IN p_clave_anterior VARCHAR(128),
                                              IN p_clave_nueva VARCHAR(128))
BEGIN
  UPDATE seg_usuarios SET clave_usuario = p_clave_nueva
   WHERE id_usuario = p_id_usuario AND clave_usuario = p_clave_anterior;
  SELECT ROW_COUNT() AS cambiados;
END $$

-- Seconds the next login attempt of this user must still wait (0: it may go on now).
DROP PROCEDURE IF EXISTS seg_espera_acceso $$
CREATE PROCEDURE seg_espera_acceso(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT COALESCE(MAX(GREATEST(0,
           LEAST(60, POW(2, i.fallos - 5)) - TIMESTAMPDIFF(SECOND, i.ultimo_fallo, NOW()))), 0) AS espera
    FROM seg_intentos_acceso i
   WHERE i.id_usuario = p_id_usuario AND i.fallos >= 5;
END $$

DROP PROCEDURE IF EXISTS seg_registrar_fallo_acceso $$
CREATE PROCEDURE seg_registrar_fallo_acceso(IN p_id_usuario VARCHAR(10))
BEGIN
  INSERT INTO seg_intentos_acceso (id_usuario, fallos, ultimo_fallo) VALUES (p_id_usuario, 1, NOW())
  ON DUPLICATE KEY UPDATE fallos = LEAST(fallos + 1, 1000), ultimo_fallo = NOW();
END $$

DROP PROCEDURE IF EXISTS seg_limpiar_fallos_acceso $$
CREATE PROCEDURE seg_limpiar_fallos_acceso(IN p_id_usuario VARCHAR(10))
BEGIN
  DELETE FROM seg_intentos_acceso WHERE id_usuario = p_id_usuario;
END $$

DROP PROCEDURE IF EXISTS seg_menu_x_usuarios $$
CREATE PROCEDURE seg_menu_x_usuarios(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT m.id_menu, m.tipo, m.texto_mostrar,
         CAST(CASE WHEN CHAR_LENGTH(m.id_menu) > 3 THEN CAST(RIGHT(m.id_menu, 2) AS UNSIGNED) ELSE 0 END AS CHAR) AS opcion,
         CASE WHEN CHAR_LENGTH(m.id_menu) > 3 THEN LEFT(m.id_menu, CHAR_LENGTH(m.id_menu) - 2) ELSE '' END AS mpadre,
         m.icono,
         CASE WHEN u.super_usuario = 1 OR p.id_menu IS NOT NULL THEN 1 ELSE 0 END AS acceso,
         m.comando,
         CAST(m.imgopcion AS CHAR) AS imgopcion
    FROM seg_menu m
    JOIN seg_usuarios u ON u.id_usuario = p_id_usuario
    LEFT JOIN seg_menu_permiso p ON p.id_usuario = u.id_usuario AND p.id_menu = m.id_menu
   WHERE m.estado = 1
   ORDER BY m.id_menu;
END $$

-- The rights screens and the panel show the stored grants, a super user's too (the menu of
-- seg_menu_x_usuarios and the bar still give a super user every leaf).
DROP PROCEDURE IF EXISTS seg_acceso_menu_x_usuario $$
CREATE PROCEDURE seg_acceso_menu_x_usuario(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT m.id_menu, m.tipo, m.texto_mostrar,
         CASE WHEN p.id_menu IS NOT NULL THEN 1 ELSE 0 END AS acceso
    FROM seg_menu m
    LEFT JOIN seg_menu_permiso p ON p.id_usuario = p_id_usuario AND p.id_menu = m.id_menu
   WHERE m.estado = 1
   ORDER BY m.id_menu;
END $$

DROP PROCEDURE IF EXISTS seg_menu_x_usuario_acceso $$
CREATE PROCEDURE seg_menu_x_usuario_acceso(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT m.id_menu, m.tipo, m.texto_mostrar,
         CASE WHEN CHAR_LENGTH(m.id_menu) > 3 THEN LEFT(m.id_menu, CHAR_LENGTH(m.id_menu) - 2) ELSE '' END AS id_padre,
         CASE WHEN p.id_menu IS NOT NULL THEN 1 ELSE 0 END AS acceso
    FROM seg_menu m
    LEFT JOIN seg_menu_permiso p ON p.id_usuario = p_id_usuario AND p.id_menu = m.id_menu
   WHERE m.estado = 1
   ORDER BY m.id_menu;
END $$

DROP PROCEDURE IF EXISTS seg_agregar_permiso $$
CREATE PROCEDURE seg_agregar_permiso(IN p_id_usuario VARCHAR(10), IN p_id_menu VARCHAR(15))
BEGIN
  INSERT IGNORE INTO seg_menu_permiso (id_usuario, id_menu) VALUES (p_id_usuario, p_id_menu);
END $$

DROP PROCEDURE IF EXISTS seg_quitar_permiso $$
CREATE PROCEDURE seg_quitar_permiso(IN p_id_usuario VARCHAR(10), IN p_id_menu VARCHAR(15))
BEGIN
  DELETE FROM seg_menu_permiso WHERE id_usuario = p_id_usuario AND id_menu = p_id_menu;
END $$

DROP PROCEDURE IF EXISTS obtener_permiso_opcion $$
CREATE PROCEDURE obtener_permiso_opcion(IN p_id_usuario VARCHAR(10), IN p_id_menu VARCHAR(15))
BEGIN
  SELECT '1' AS permiso FROM seg_menu_permiso
   WHERE id_usuario = p_id_usuario AND id_menu = p_id_menu;
END $$

DROP PROCEDURE IF EXISTS seg_listaatributos_x_usuario $$
CREATE PROCEDURE seg_listaatributos_x_usuario(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT c.id_atributo, c.desc_atributo, COALESCE(d.valor, 0) AS valor
    FROM seg_atribuser_cab c
    LEFT JOIN seg_atribuser_det d ON d.id_atributo = c.id_atributo AND d.id_usuario = p_id_usuario
   ORDER BY c.id_atributo;
END $$

-- Every attribute with its type and, when the user has a row for it, its value (`tiene` 1).
DROP PROCEDURE IF EXISTS seg_atributos_usuario $$
CREATE PROCEDURE seg_atributos_usuario(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT c.id_atributo, c.tipo_dato, IF(d.id_atributo IS NULL, 0, 1) AS tiene, IFNULL(d.valor, 0) AS valor
    FROM seg_atribuser_cab c
    LEFT JOIN seg_atribuser_det d ON d.id_atributo = c.id_atributo AND d.id_usuario = p_id_usuario
   ORDER BY c.id_atributo;
END $$

-- Active users for the user lists: the staff member's names, then the user name in brackets.
DROP PROCEDURE IF EXISTS seg_lista_usuarios_activos $$
CREATE PROCEDURE seg_lista_usuarios_activos()
BEGIN
  SELECT TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''),
                        CONCAT('[', TRIM(u.nombre_usuario), ']'))) AS mostrado, u.id_usuario
    FROM seg_usuarios u LEFT JOIN gen_personal p ON p.numdni = u.id_personal
   WHERE u.estado = 1
   ORDER BY u.nombre_usuario;
END $$

-- The active system messages shown at start-up, those that close the program last.
DROP PROCEDURE IF EXISTS prg_mensajes_sistema_activos $$
CREATE PROCEDURE prg_mensajes_sistema_activos()
BEGIN
  SELECT id_mensaje, mensaje, salir_sistema FROM prg_msgsistema WHERE Activo = 1 ORDER BY salir_sistema, id_mensaje;
END $$

DROP PROCEDURE IF EXISTS seg_modificar_atributo_user $$
CREATE PROCEDURE seg_modificar_atributo_user(IN p_id_atributo VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                             IN p_valor DECIMAL(18,6))
BEGIN
  INSERT INTO seg_atribuser_det (id_atributo, id_usuario, valor)
  VALUES (p_id_atributo, p_id_usuario, p_valor)
  ON DUPLICATE KEY UPDATE valor = VALUES(valor);
END $$

-- The value as wide as its column: a longer one fails whole (strict mode) rather than being cut,
-- and a code without a row is refused, never a silent success.
DROP PROCEDURE IF EXISTS seg_actualizar_valor_parametro $$
CREATE PROCEDURE seg_actualizar_valor_parametro(IN p_id_parametro VARCHAR(5), IN p_valor VARCHAR(500))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM prg_parametros WHERE id_parametro = p_id_parametro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El parámetro indicado no existe';
  END IF;
  UPDATE prg_parametros SET valor_parametro = p_valor WHERE id_parametro = p_id_parametro;
END $$

-- The record procedures of the parameters carry the five columns of the editors; Cambio_Usuario
-- is data of the installation and keeps its stored value (a new row takes the column's default).
DROP PROCEDURE IF EXISTS prgparametros_Insertar $$
CREATE PROCEDURE prgparametros_Insertar(IN p_id_parametro VARCHAR(5), IN p_titulo_parametro VARCHAR(150),
                                        IN p_valor_parametro VARCHAR(500), IN p_tipo_dato CHAR(1),
                                        IN p_grupo VARCHAR(3))
BEGIN
  INSERT INTO prg_parametros (id_parametro, titulo_parametro, valor_parametro, tipo_dato, grupo)
  VALUES (p_id_parametro, p_titulo_parametro, p_valor_parametro, p_tipo_dato, p_grupo);
END $$

DROP PROCEDURE IF EXISTS prgparametros_Modificar $$
CREATE PROCEDURE prgparametros_Modificar(IN p_id_parametro VARCHAR(5), IN p_titulo_parametro VARCHAR(150),
                                         IN p_valor_parametro VARCHAR(500), IN p_tipo_dato CHAR(1),
                                         IN p_grupo VARCHAR(3))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM prg_parametros WHERE id_parametro = p_id_parametro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El parámetro indicado no existe';
  END IF;
  UPDATE prg_parametros
     SET titulo_parametro = p_titulo_parametro, valor_parametro = p_valor_parametro,
         tipo_dato = p_tipo_dato, grupo = p_grupo
   WHERE id_parametro = p_id_parametro;
END $$

DROP PROCEDURE IF EXISTS prgparametros_Listado $$
CREATE PROCEDURE prgparametros_Listado()
BEGIN
  SELECT id_parametro, titulo_parametro, valor_parametro, tipo_dato, grupo
    FROM prg_parametros ORDER BY id_parametro;
END $$

DROP PROCEDURE IF EXISTS prgparametros_ObtenerxId $$
CREATE PROCEDURE prgparametros_ObtenerxId(IN p_id_parametro VARCHAR(5))
BEGIN
  SELECT id_parametro, titulo_parametro, valor_parametro, tipo_dato, grupo
    FROM prg_parametros WHERE id_parametro = p_id_parametro;
END $$

DROP PROCEDURE IF EXISTS prg_opciones_barra_x_usuario $$
CREATE PROCEDURE prg_opciones_barra_x_usuario(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT m.id_menu, m.tipo, m.texto_mostrar, m.icono,
         CASE WHEN u.super_usuario = 1 OR p.id_menu IS NOT NULL THEN 1 ELSE 0 END AS acceso,
         m.comando,
         CASE WHEN b.id_menu IS NOT NULL THEN '1' ELSE '0' END AS btnbarra
    FROM seg_menu m
    JOIN seg_usuarios u ON u.id_usuario = p_id_usuario
    LEFT JOIN seg_menu_permiso p ON p.id_usuario = u.id_usuario AND p.id_menu = m.id_menu
    LEFT JOIN prg_user_opcion_barra b ON b.id_usuario = u.id_usuario AND b.id_menu = m.id_menu
   WHERE m.estado = 1
   ORDER BY m.id_menu;
END $$

DROP PROCEDURE IF EXISTS seg_sesiones_usuario $$
CREATE PROCEDURE seg_sesiones_usuario()
BEGIN
  SELECT s.id_sesion, s.id_user, COALESCE(u.nombre_usuario, '') AS nombre_usuario,
         s.fec_inicio, s.hor_inicio, s.fec_cierre, s.hor_cierre, s.estado,
         CASE WHEN s.estado = 1 THEN 'ABIERTA' ELSE 'CERRADA' END AS desc_estado
    FROM seg_sesiones s
    LEFT JOIN seg_usuarios u ON u.id_usuario = s.id_user
   ORDER BY s.fec_inicio DESC, s.hor_inicio DESC;
END $$

DROP PROCEDURE IF EXISTS seg_listado_usuarios $$
CREATE PROCEDURE seg_listado_usuarios()
BEGIN
  SELECT u.id_usuario, u.nombre_usuario,
         COALESCE(TRIM(CONCAT_WS(' ', p.nombres, p.apepat, p.apemat)), '') AS personal_asignado,
         COALESCE(c.descripcion, '') AS cargo,
         u.super_usuario, u.cambia_clave, u.mostrar_menu,
         COALESCE(uc.nombre_usuario, '') AS nomuser_crea, u.fecha_registro,
         COALESCE(ua.nombre_usuario, '') AS nomuser_actualiza, u.fec_actualiza, u.estado
    FROM seg_usuarios u
    LEFT JOIN gen_personal p ON p.numdni = u.id_personal
    LEFT JOIN gen_cargos c ON c.id_cargo = p.id_cargo
    LEFT JOIN seg_usuarios uc ON uc.id_usuario = u.user_crea
    LEFT JOIN seg_usuarios ua ON ua.id_usuario = u.user_actualiza
   ORDER BY u.nombre_usuario;
END $$

DROP PROCEDURE IF EXISTS seg_personal_sin_usuarios $$
CREATE PROCEDURE seg_personal_sin_usuarios()
BEGIN
  SELECT TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)) AS personal, p.numdni
    FROM gen_personal p
   WHERE NOT EXISTS (SELECT 1 FROM seg_usuarios u WHERE u.id_personal = p.numdni)
   ORDER BY personal;
END $$

-- Takes the lock only while it is free: one conditional update, so that of two workstations
-- asking at once exactly one gets it. `tomado` is 1 for the one that did. A lock held by the same
-- user on the same workstation (the program stopped there while holding it) is taken over.
DROP PROCEDURE IF EXISTS seg_tomar_bloqueo $$
CREATE PROCEDURE seg_tomar_bloqueo(IN p_id_pantalla VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                   IN p_id_equipo VARCHAR(60), IN p_fecha DATE, IN p_hora VARCHAR(5))
BEGIN
  UPDATE prg_bloqueo_pantalla
     SET estado = 1, id_user_actual = p_id_usuario, id_equipo = p_id_equipo,
         fec_inicio = p_fecha, hor_inicio = p_hora
   WHERE id_pantalla = p_id_pantalla
     AND (estado = 0 OR (id_user_actual = p_id_usuario AND id_equipo = p_id_equipo));
  SELECT ROW_COUNT() AS tomado;
END $$

-- Frees the lock held by this user on this workstation; another holder's lock stays.
DROP PROCEDURE IF EXISTS seg_liberar_bloqueo $$
CREATE PROCEDURE seg_liberar_bloqueo(IN p_id_pantalla VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                     IN p_id_equipo VARCHAR(60))
BEGIN
  UPDATE prg_bloqueo_pantalla
     SET estado = 0, id_user_actual = p_id_usuario, id_equipo = '', fec_inicio = '1900-01-01', hor_inicio = ''
   WHERE id_pantalla = p_id_pantalla AND estado = 1
     AND id_user_actual = p_id_usuario AND id_equipo = p_id_equipo;
  SELECT ROW_COUNT() AS liberado;
END $$

-- Completes seg_atribuser_det: every user gets a row (value 0) for every attribute; existing
-- values stay.
DROP PROCEDURE IF EXISTS seg_completar_atributos $$
CREATE PROCEDURE seg_completar_atributos()
BEGIN
  INSERT IGNORE INTO seg_atribuser_det (id_atributo, id_usuario, valor)
  SELECT c.id_atributo, u.id_usuario, 0 FROM seg_atribuser_cab c CROSS JOIN seg_usuarios u;
END $$

-- The user list and one user with the linked staff member's names and post. (The generated
-- record-level segusuarios_Listado / _ObtenerxId give the table's columns only.)
DROP PROCEDURE IF EXISTS seg_usuario_listado $$
CREATE PROCEDURE seg_usuario_listado()
BEGIN
  SELECT u.*, TRIM(CONCAT_WS(' ', COALESCE(p.apepat, ''), COALESCE(p.apemat, ''))) AS apellidos,
         COALESCE(p.nombres, '') AS nombres, COALESCE(c.descripcion, '') AS cargo
    FROM seg_usuarios u
    LEFT JOIN gen_personal p ON p.numdni = u.id_personal
    LEFT JOIN gen_cargos c ON c.id_cargo = p.id_cargo
   ORDER BY u.nombre_usuario;
END $$

DROP PROCEDURE IF EXISTS seg_usuario_obtener_x_id $$
CREATE PROCEDURE seg_usuario_obtener_x_id(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT u.*, TRIM(CONCAT_WS(' ', COALESCE(p.apepat, ''), COALESCE(p.apemat, ''))) AS apellidos,
         COALESCE(p.nombres, '') AS nombres, COALESCE(c.descripcion, '') AS cargo
    FROM seg_usuarios u
    LEFT JOIN gen_personal p ON p.numdni = u.id_personal
    LEFT JOIN gen_cargos c ON c.id_cargo = p.id_cargo
   WHERE u.id_usuario = p_id_usuario;
END $$

-- The user editors write the flags they show and the last-change stamp, nothing else: the name,
-- the staff link and the password hash stay as stored, so a password the user changed meanwhile
-- is kept and a link made meanwhile stays. Only a super user changes super_usuario.
DROP PROCEDURE IF EXISTS seg_comprobar_cambio_super $$
CREATE PROCEDURE seg_comprobar_cambio_super(IN p_id_usuario VARCHAR(10), IN p_super_usuario INT,
                                            IN p_user_actualiza VARCHAR(10))
BEGIN
  DECLARE v_super INT;
  DECLARE v_quien INT;
  SELECT super_usuario INTO v_super FROM seg_usuarios WHERE id_usuario = p_id_usuario;
  IF v_super IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El usuario indicado no existe';
  END IF;
  IF v_super <> p_super_usuario THEN
    SELECT super_usuario INTO v_quien FROM seg_usuarios WHERE id_usuario = p_user_actualiza;
    IF COALESCE(v_quien, 0) <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un Super Usuario puede cambiar el nivel de Super Usuario';
    END IF;
  END IF;
END $$

DROP PROCEDURE IF EXISTS seg_usuario_modificar_marcas $$
CREATE PROCEDURE seg_usuario_modificar_marcas(IN p_id_usuario VARCHAR(10), IN p_super_usuario INT,
                                              IN p_cambia_clave INT, IN p_mostrar_menu INT, IN p_estado INT,
                                              IN p_fec_actualiza DATE, IN p_user_actualiza VARCHAR(10))
BEGIN
  CALL seg_comprobar_cambio_super(p_id_usuario, p_super_usuario, p_user_actualiza);
  UPDATE seg_usuarios
     SET super_usuario = p_super_usuario, cambia_clave = p_cambia_clave, mostrar_menu = p_mostrar_menu,
         estado = p_estado, fec_actualiza = p_fec_actualiza, user_actualiza = p_user_actualiza
   WHERE id_usuario = p_id_usuario;
END $$

-- The older editor has no side-menu box: mostrar_menu stays as stored.
DROP PROCEDURE IF EXISTS seg_usuario_modificar_marcas_ant $$
CREATE PROCEDURE seg_usuario_modificar_marcas_ant(IN p_id_usuario VARCHAR(10), IN p_super_usuario INT,
                                                  IN p_cambia_clave INT, IN p_estado INT,
                                                  IN p_fec_actualiza DATE, IN p_user_actualiza VARCHAR(10))
BEGIN
  CALL seg_comprobar_cambio_super(p_id_usuario, p_super_usuario, p_user_actualiza);
  UPDATE seg_usuarios
     SET super_usuario = p_super_usuario, cambia_clave = p_cambia_clave, estado = p_estado,
         fec_actualiza = p_fec_actualiza, user_actualiza = p_user_actualiza
   WHERE id_usuario = p_id_usuario;
END $$

-- Links a staff member to a user that has none, only while no other user holds it: linkers of one
-- staff member wait for each other on its row, so of two at once exactly one link is stored. The
-- last-change stamp is not touched.
DROP PROCEDURE IF EXISTS seg_vincular_personal $$
CREATE PROCEDURE seg_vincular_personal(IN p_id_usuario VARCHAR(10), IN p_id_personal VARCHAR(10))
BEGIN
  DECLARE v_numdni VARCHAR(10);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT numdni INTO v_numdni FROM gen_personal WHERE numdni = p_id_personal FOR UPDATE;
  IF v_numdni IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El personal seleccionado no esta registrado';
  END IF;
  -- The first plain read of the transaction, after the wait: it sees a link committed meanwhile.
  IF EXISTS (SELECT 1 FROM seg_usuarios WHERE id_personal = v_numdni) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El personal seleccionado ya esta vinculado a otro usuario';
  END IF;
  UPDATE seg_usuarios SET id_personal = v_numdni
   WHERE id_usuario = p_id_usuario AND (id_personal IS NULL OR id_personal IN ('XXXXXXXX', ''));
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El usuario ya tiene personal vinculado';
  END IF;
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS seg_desvincular_personal $$
CREATE PROCEDURE seg_desvincular_personal(IN p_id_usuario VARCHAR(10))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM seg_usuarios WHERE id_usuario = p_id_usuario) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El usuario indicado no existe';
  END IF;
  UPDATE seg_usuarios SET id_personal = 'XXXXXXXX' WHERE id_usuario = p_id_usuario;
END $$

-- Quick-access choices. The same user on another workstation may have stored the same change:
-- a row already there, or already gone, is no failure.
DROP PROCEDURE IF EXISTS prg_agregar_opcion_barra $$
CREATE PROCEDURE prg_agregar_opcion_barra(IN p_id_usuario VARCHAR(10), IN p_id_menu VARCHAR(15))
BEGIN
  INSERT INTO prg_user_opcion_barra (id_usuario, id_menu) VALUES (p_id_usuario, p_id_menu)
  ON DUPLICATE KEY UPDATE id_menu = VALUES(id_menu);
END $$

DROP PROCEDURE IF EXISTS prg_quitar_opcion_barra $$
CREATE PROCEDURE prg_quitar_opcion_barra(IN p_id_usuario VARCHAR(10), IN p_id_menu VARCHAR(15))
BEGIN
  DELETE FROM prg_user_opcion_barra WHERE id_usuario = p_id_usuario AND id_menu = p_id_menu;
END $$

-- Internal messages. A message with its sender's name as the message screens show it: staff names
-- and the user name in brackets; a user without staff record shows the bracketed user name alone.
DELIMITER ;
CREATE OR REPLACE VIEW prg_mensajes_remitente AS
  SELECT m.*,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''),
                        CONCAT('[', TRIM(COALESCE(u.nombre_usuario, m.id_user_envia)), ']'))) AS de
    FROM prg_mensajes m
    LEFT JOIN seg_usuarios u ON u.id_usuario = m.id_user_envia
    LEFT JOIN gen_personal p ON p.numdni = u.id_personal;
DELIMITER $$

DROP PROCEDURE IF EXISTS prg_lista_mensajes $$
CREATE PROCEDURE prg_lista_mensajes(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT m.de, m.fecha_envio, m.titulo,
         CASE WHEN m.leido = 1 THEN 'LEIDO' ELSE 'NO LEIDO' END AS estado,
         m.id_mensaje
    FROM prg_mensajes_remitente m
   WHERE m.id_user_destino = p_id_usuario
   ORDER BY m.fecha_envio DESC, m.id_mensaje DESC;
END $$

DROP PROCEDURE IF EXISTS prg_mensaje_x_Id $$
CREATE PROCEDURE prg_mensaje_x_Id(IN p_id_mensaje VARCHAR(10))
BEGIN
  SELECT m.de, m.fecha_envio, m.titulo, m.mensaje, m.leido, m.encriptado
    FROM prg_mensajes_remitente m
   WHERE m.id_mensaje = p_id_mensaje;
END $$

DROP PROCEDURE IF EXISTS prg_mensajes_sin_leer $$
CREATE PROCEDURE prg_mensajes_sin_leer(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT CAST(COUNT(*) AS CHAR) AS numcorreo
    FROM prg_mensajes WHERE id_user_destino = p_id_usuario AND leido = 0;
END $$

-- ---------------------------------------------------------------- files kept in the database
-- A stored file is listed and read back only once its content is written: a row whose second
-- step never ran is no file.

-- The row without its content, for callers that store in two steps.
DROP PROCEDURE IF EXISTS gen_insertar_linea_file $$
CREATE PROCEDURE gen_insertar_linea_file(IN p_id_registro VARCHAR(10), IN p_id_documento VARCHAR(20),
                                         IN p_id_tipo VARCHAR(2), IN p_descripcion VARCHAR(240))
BEGIN
  INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion, archivo)
  VALUES (p_id_registro, TRIM(p_id_documento), p_id_tipo, p_descripcion, NULL);
END $$

-- The files of one record: description and type name first (the grids show them), oldest first.
DROP PROCEDURE IF EXISTS gen_archivos_x_documento $$
CREATE PROCEDURE gen_archivos_x_documento(IN p_id_documento VARCHAR(20))
BEGIN
  SELECT a.descripcion, IFNULL(t.descripcion, '') AS tipo_archivo, a.id_registro, a.id_tipo, a.id_documento
    FROM gen_archivos a
    LEFT JOIN gen_archivos_tipo t ON t.id_tipo = a.id_tipo
   WHERE a.id_documento = TRIM(p_id_documento) AND a.archivo IS NOT NULL
   ORDER BY a.id_registro;
END $$

-- The files of a link: kind "D" the record's own (the identifier is id_documento), "T" every file
-- of a type (the identifier is id_tipo); any other kind lists nothing.
DROP PROCEDURE IF EXISTS gen_lista_archivos_x_vinculo $$
CREATE PROCEDURE gen_lista_archivos_x_vinculo(IN p_tipo VARCHAR(1), IN p_id VARCHAR(20))
BEGIN
  SELECT a.descripcion, IFNULL(t.descripcion, '') AS tipo_archivo, a.id_registro, a.id_tipo, a.id_documento
    FROM gen_archivos a
    LEFT JOIN gen_archivos_tipo t ON t.id_tipo = a.id_tipo
   WHERE a.archivo IS NOT NULL
     AND ((p_tipo = 'D' AND a.id_documento = TRIM(p_id)) OR (p_tipo = 'T' AND a.id_tipo = TRIM(p_id)))
   ORDER BY a.id_registro;
END $$

-- One file's content with the extension of its type; no row for a file without content.
DROP PROCEDURE IF EXISTS gen_contenido_archivo $$
CREATE PROCEDURE gen_contenido_archivo(IN p_id_registro VARCHAR(10))
BEGIN
  SELECT a.archivo, a.id_tipo, IFNULL(t.extension, '') AS extension
    FROM gen_archivos a
    LEFT JOIN gen_archivos_tipo t ON t.id_tipo = a.id_tipo
   WHERE a.id_registro = TRIM(p_id_registro) AND a.archivo IS NOT NULL;
END $$

DROP PROCEDURE IF EXISTS gen_eliminar_registro_archivo $$
CREATE PROCEDURE gen_eliminar_registro_archivo(IN p_id_registro VARCHAR(10))
BEGIN
  DELETE FROM gen_archivos WHERE id_registro = TRIM(p_id_registro);
END $$

-- The header of an issued document for the attachment screen; no row for any other identifier.
DROP PROCEDURE IF EXISTS ctb_datos_documento $$
CREATE PROCEDURE ctb_datos_documento(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT CASE d.tipo_documento WHEN 'I' THEN 'INGRESO' WHEN 'E' THEN 'EGRESO' WHEN 'N' THEN 'NOTA'
                               ELSE d.tipo_documento END AS tipo_documento,
         IFNULL(t.descripcion, '') AS documento, d.serie, d.correlativo, d.razsocial
    FROM ctb_docemitidos_cab d
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib
   WHERE d.id_documento = TRIM(p_id_documento);
END $$

DELIMITER ;
