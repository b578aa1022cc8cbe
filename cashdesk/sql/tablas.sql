-- Cash sessions: a fund's day from its opening to its closing. At most one open session per fund:
-- `fondo_abierto` holds the fund only while the session is open (estado 1), and its unique key
-- refuses a second open session whoever writes it.
CREATE TABLE IF NOT EXISTS cja_control_caja (
  id_control     VARCHAR(10)   NOT NULL,
  id_fondo       VARCHAR(3)    NOT NULL DEFAULT '',
  fecha_apertura DATE          NOT NULL DEFAULT '1900-01-01',
  fecha_cierre   DATE          NOT NULL DEFAULT '1900-01-01',
  hora_apertura  VARCHAR(5)    NOT NULL DEFAULT '',
  hora_cierre    VARCHAR(5)    NOT NULL DEFAULT '',
  monto_apertura DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_cierre   DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_usuario     VARCHAR(10)   NOT NULL DEFAULT '',
  estado         INT           NOT NULL DEFAULT 1,
  fondo_abierto  VARCHAR(3)    AS (IF(estado = 1, id_fondo, NULL)) STORED INVISIBLE,
  PRIMARY KEY (id_control),
  UNIQUE KEY cja_control_caja_abierta (fondo_abierto),
  KEY cja_control_caja_fondo (id_fondo, fecha_apertura),
  KEY cja_control_caja_cierre (id_fondo, estado, fecha_cierre, hora_cierre),
  KEY cja_control_caja_usuario (id_usuario, estado),
  CONSTRAINT cja_control_caja_estado CHECK (estado IN (0, 1))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The notes and coins counted at a closing ("C", id_control the session) or at a cash count
-- ("A", id_control the count): one count per closing and per cash count. A stored count always
-- balances: the counted total plus the adjustment is the amount it declares.
CREATE TABLE IF NOT EXISTS cja_detalle_cierre_caja (
  id_registro  VARCHAR(10)   NOT NULL,
  tipo         CHAR(1)       NOT NULL DEFAULT 'C',
  id_control   VARCHAR(10)   NOT NULL DEFAULT '',
  b200s        INT           NOT NULL DEFAULT 0,
  b100s        INT           NOT NULL DEFAULT 0,
  b050s        INT           NOT NULL DEFAULT 0,
  b020s        INT           NOT NULL DEFAULT 0,
  b010s        INT           NOT NULL DEFAULT 0,
  m005s        INT           NOT NULL DEFAULT 0,
  m002s        INT           NOT NULL DEFAULT 0,
  m001s        INT           NOT NULL DEFAULT 0,
  m050c        INT           NOT NULL DEFAULT 0,
  m020c        INT           NOT NULL DEFAULT 0,
  m010c        INT           NOT NULL DEFAULT 0,
  monto_total  DECIMAL(12,2) NOT NULL DEFAULT 0,
  ajuste       DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_cierre DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_registro),
  UNIQUE KEY cja_detalle_cierre_caja_control (tipo, id_control),
  CONSTRAINT cja_detalle_cierre_caja_tipo CHECK (tipo IN ('C', 'A')),
  CONSTRAINT cja_detalle_cierre_caja_piezas CHECK (
    b200s BETWEEN 0 AND 999 AND b100s BETWEEN 0 AND 999 AND b050s BETWEEN 0 AND 999 AND b020s BETWEEN 0 AND 999
    AND b010s BETWEEN 0 AND 999 AND m005s BETWEEN 0 AND 999 AND m002s BETWEEN 0 AND 999 AND m001s BETWEEN 0 AND 999
    AND m050c BETWEEN 0 AND 999 AND m020c BETWEEN 0 AND 999 AND m010c BETWEEN 0 AND 999),
  CONSTRAINT cja_detalle_cierre_caja_cuadre CHECK (monto_total + ajuste = monto_cierre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Cash counts of an open session.
CREATE TABLE IF NOT EXISTS cja_arqueo (
  id_arqueo     VARCHAR(10)   NOT NULL,
  id_fondo      VARCHAR(3)    NOT NULL DEFAULT '',
  id_control    VARCHAR(10)   NOT NULL DEFAULT '',
  area_arquea   VARCHAR(3)    NOT NULL DEFAULT '',
  resp_arqueo   VARCHAR(120)  NOT NULL DEFAULT '',
  motivo        VARCHAR(245)  NOT NULL DEFAULT '',
  fecha         DATE          NOT NULL DEFAULT '1900-01-01',
  hor_inicio    VARCHAR(5)    NOT NULL DEFAULT '',
  hor_fin       VARCHAR(5)    NOT NULL DEFAULT '',
  monto_control DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_arqueo  DECIMAL(12,2) NOT NULL DEFAULT 0,
  anotacion     VARCHAR(245)  NOT NULL DEFAULT '',
  estado        INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_arqueo),
  KEY cja_arqueo_control (id_control)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Discounts and exceptions granted on an order line, with who granted them, why, and in which session.
CREATE TABLE IF NOT EXISTS cja_bitacora_descuentos (
  id_registro         VARCHAR(10)  NOT NULL,
  id_reg_origen_dscto VARCHAR(10)  NOT NULL DEFAULT '',
  id_reg_descuento    VARCHAR(10)  NOT NULL DEFAULT '',
  justifica           VARCHAR(245) NOT NULL DEFAULT '',
  id_user             VARCHAR(10)  NOT NULL DEFAULT '',
  fecregistro         DATE         NOT NULL DEFAULT '1900-01-01',
  hora                VARCHAR(5)   NOT NULL DEFAULT '',
  -- The cash session of the cashier who granted it, stamped by the insert (invisible: the
  -- seven-field record procedures keep their shape).
  id_control          VARCHAR(10)  NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (id_registro),
  KEY cja_bitacora_descuentos_usuario (id_user, fecregistro),
  KEY cja_bitacora_descuentos_control (id_control)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Cash counts in progress: one mark per workstation and session while a count runs, left by its
-- start and cleared by the transaction that stores that count or closes the session (marks of an
-- earlier day go then too). Parameter PRG08 is "A" while a mark remains, "I" otherwise.
CREATE TABLE IF NOT EXISTS cja_arqueo_en_curso (
  estacion   VARCHAR(60) NOT NULL,
  id_control VARCHAR(10) NOT NULL,
  fecha      DATE        NOT NULL,
  hora       VARCHAR(5)  NOT NULL DEFAULT '',
  PRIMARY KEY (estacion, id_control),
  KEY cja_arqueo_en_curso_control (id_control),
  KEY cja_arqueo_en_curso_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
