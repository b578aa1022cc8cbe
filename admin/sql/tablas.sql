-- Security: users, attributes, menu and rights, quick-access rows, sessions, screen locks,
-- start-up system messages.

CREATE TABLE IF NOT EXISTS seg_usuarios (
  id_usuario      VARCHAR(10)  NOT NULL,
  nombre_usuario  VARCHAR(20)  NOT NULL,
  id_personal     VARCHAR(10)  NOT NULL DEFAULT 'XXXXXXXX',
  -- Argon2id encoded hash (algorithm, cost and salt inside); a value still in the old
  -- scrambled form is replaced by the hash at its first successful login.
  clave_usuario   VARCHAR(128) NOT NULL DEFAULT '',
  super_usuario   INT          NOT NULL DEFAULT 0,
  cambia_clave    INT          NOT NULL DEFAULT 0,
  user_crea       VARCHAR(10)  NOT NULL DEFAULT '',
  fecha_registro  DATE         NOT NULL DEFAULT '1900-01-01',
  mostrar_menu    INT          NOT NULL DEFAULT 0,
  fec_actualiza   DATE         NOT NULL DEFAULT '1900-01-01',
  user_actualiza  VARCHAR(10)  NOT NULL DEFAULT '',
  estado          INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_usuario),
  UNIQUE KEY uk_seg_usuarios_nombre (nombre_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Wrong passwords per user: from the fifth in a row the next attempt must wait, doubling up to
-- a minute; a correct password clears the row. Nobody is locked out for good.
CREATE TABLE IF NOT EXISTS seg_intentos_acceso (
  id_usuario    VARCHAR(10) NOT NULL,
  fallos        INT         NOT NULL DEFAULT 0,
  ultimo_fallo  DATETIME    NOT NULL DEFAULT '1900-01-01 00:00:00',
  PRIMARY KEY (id_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS seg_sesiones (
  id_sesion   VARCHAR(15) NOT NULL,
  id_user     VARCHAR(10) NOT NULL,
  fec_inicio  DATE        NOT NULL DEFAULT '1900-01-01',
  hor_inicio  VARCHAR(5)  NOT NULL DEFAULT '',
  fec_cierre  DATE        NOT NULL DEFAULT '1900-01-01',
  hor_cierre  VARCHAR(5)  NOT NULL DEFAULT '',
  id_equipo   VARCHAR(60) NOT NULL DEFAULT '',
  estado      INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_sesion),
  KEY ix_seg_sesiones_user (id_user, estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS seg_atribuser_cab (
  id_atributo    VARCHAR(10)  NOT NULL,
  desc_atributo  VARCHAR(150) NOT NULL DEFAULT '',
  tipo_dato      CHAR(1)      NOT NULL DEFAULT 'L',
  estado         INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_atributo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS seg_atribuser_det (
  id_atributo  VARCHAR(10)    NOT NULL,
  id_usuario   VARCHAR(10)    NOT NULL,
  valor        DECIMAL(18,6)  NOT NULL DEFAULT 0,
  PRIMARY KEY (id_atributo, id_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Menu rows. Ids grow by two characters per level ("M01", "M0101", ...): the parent of an entry
-- is its id without the last two characters, its number in the parent popup those two.
CREATE TABLE IF NOT EXISTS seg_menu (
  id_menu        VARCHAR(15)  NOT NULL,
  tipo           CHAR(2)      NOT NULL,
  texto_mostrar  VARCHAR(100) NOT NULL DEFAULT '',
  icono          VARCHAR(80)  NOT NULL DEFAULT '',
  comando        VARCHAR(250) NOT NULL DEFAULT '',
  imgopcion      INT          NOT NULL DEFAULT 0,
  estado         INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_menu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- A row grants the user the menu entry; without it the entry shows disabled.
CREATE TABLE IF NOT EXISTS seg_menu_permiso (
  id_usuario  VARCHAR(10) NOT NULL,
  id_menu     VARCHAR(15) NOT NULL,
  PRIMARY KEY (id_usuario, id_menu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The user's quick-access bar choices.
CREATE TABLE IF NOT EXISTS prg_user_opcion_barra (
  id_usuario  VARCHAR(10) NOT NULL,
  id_menu     VARCHAR(15) NOT NULL,
  PRIMARY KEY (id_usuario, id_menu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS prg_bloqueo_pantalla (
  id_pantalla      VARCHAR(10)  NOT NULL,
  nombre_pantalla  VARCHAR(100) NOT NULL DEFAULT '',
  estado           INT          NOT NULL DEFAULT 0,
  id_user_actual   VARCHAR(10)  NOT NULL DEFAULT '',
  id_equipo        VARCHAR(60)  NOT NULL DEFAULT '',
  fec_inicio       DATE         NOT NULL DEFAULT '1900-01-01',
  hor_inicio       VARCHAR(5)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_pantalla)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

INSERT IGNORE INTO prg_bloqueo_pantalla (id_pantalla, nombre_pantalla)
VALUES ('CTB01', 'frm_generar_asientos');

CREATE TABLE IF NOT EXISTS prg_msgsistema (
  id_mensaje     VARCHAR(10)  NOT NULL,
  mensaje        VARCHAR(1000) NOT NULL DEFAULT '',
  Activo         INT          NOT NULL DEFAULT 0,
  salir_sistema  INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id_mensaje)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The attributes that the screens test on the user object.
INSERT IGNORE INTO seg_atribuser_cab (id_atributo, desc_atributo, tipo_dato) VALUES
  ('CJA01', 'Modificar montos de recibos emitidos', 'L'),
  ('CJA02', 'Quitar una línea no pagada de una orden en el panel de cobro', 'L'),
  ('CJA03', 'Anular Documentos de Cobro no Tributarios Emitidos', 'L'),
  ('CJA04', 'Puede Modificar Fecha de Operación de Ingreso o Egreso', 'L'),
  ('CJA05', 'Eliminar una orden de cobro mensual', 'L'),
  ('CON01', 'Modificar datos en Contratos generados', 'L');

-- Files kept in the database.
CREATE TABLE IF NOT EXISTS gen_archivos (
  id_registro  VARCHAR(10)  NOT NULL,
  id_documento VARCHAR(20)  NOT NULL DEFAULT '',
  id_tipo      VARCHAR(2)   NOT NULL DEFAULT '',
  descripcion  VARCHAR(240) NOT NULL DEFAULT '',
  archivo      LONGBLOB     NULL,
  PRIMARY KEY (id_registro),
  KEY gen_archivos_documento (id_documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The kinds of stored file; `extension` names the temporary copy and filters the upload's dialog.
CREATE TABLE IF NOT EXISTS gen_archivos_tipo (
  id_tipo     VARCHAR(2)  NOT NULL,
  descripcion VARCHAR(60) NOT NULL DEFAULT '',
  extension   VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (id_tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The three kinds the program itself writes.
INSERT IGNORE INTO gen_archivos_tipo (id_tipo, descripcion, extension) VALUES
  ('01', 'DOCUMENTO ESCANEADO PDF', 'pdf'),
  ('02', 'FOTOGRAFIA JPG', 'jpg'),
  ('04', 'ARCHIVO XML', 'xml');

-- Internal messages between users. `mensaje` holds the body as typed (at most 120 characters) or
-- its scrambled form (a key character and four per character: 481 for the longest body) whole.
CREATE TABLE IF NOT EXISTS prg_mensajes (
  id_mensaje       VARCHAR(10)  NOT NULL,
  id_user_envia    VARCHAR(10)  NOT NULL DEFAULT '',
  id_user_destino  VARCHAR(10)  NOT NULL DEFAULT '',
  titulo           VARCHAR(90)  NOT NULL DEFAULT '',
  mensaje          VARCHAR(500) NOT NULL DEFAULT '',
  fecha_envio      DATE         NOT NULL DEFAULT '1900-01-01',
  leido            INT          NOT NULL DEFAULT 0,
  fecha_lectura    DATE         NOT NULL DEFAULT '1900-01-01',
  encriptado       INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id_mensaje),
  KEY ix_prg_mensajes_destino (id_user_destino, leido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- National geographic codes (read only): "DP" departments (2 digits), "PV" provinces (4) and
-- "DT" districts (6), each code beginning with the one it lies in. The list is data of the
-- installation; the company-data editor takes the names of gen13 from it.
CREATE TABLE IF NOT EXISTS gen_ubigeo (
  Tipo        VARCHAR(2)   NOT NULL,
  Id_Ubigeo   VARCHAR(6)   NOT NULL,
  Descripcion VARCHAR(90)  NOT NULL DEFAULT '',
  PRIMARY KEY (Tipo, Id_Ubigeo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
