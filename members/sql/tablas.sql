-- General registers: persons, reasons, liquidations, stalls and their catalogues, order series,
-- member-stall links, assemblies and attendance, staff, posts, staff attendance, received
-- documents, periods, monthly-order control rows and contract months.
-- Texts are NOT NULL with '' for "none"; the empty date is 1900-01-01.

CREATE TABLE IF NOT EXISTS gen_personas (
  id_persona    VARCHAR(8)   NOT NULL,
  numdni        VARCHAR(8)   NOT NULL DEFAULT '',
  numruc        VARCHAR(11)  NOT NULL DEFAULT '',
  apepat        VARCHAR(40)  NOT NULL DEFAULT '',
  apemat        VARCHAR(40)  NOT NULL DEFAULT '',
  nombres       VARCHAR(45)  NOT NULL DEFAULT '',
  sexo          CHAR(1)      NOT NULL DEFAULT '',
  fecnac        DATE         NOT NULL DEFAULT '1900-01-01',
  folio         VARCHAR(3)   NOT NULL DEFAULT '',
  user_sol      VARCHAR(25)  NOT NULL DEFAULT '',
  clave_user    VARCHAR(120) NOT NULL DEFAULT '',
  socio         INT          NOT NULL DEFAULT 0,
  inquilino     INT          NOT NULL DEFAULT 0,
  tercero       INT          NOT NULL DEFAULT 0,
  reporte_deuda INT          NOT NULL DEFAULT 0,
  fecregistro   DATE         NOT NULL DEFAULT '1900-01-01',
  user_registra VARCHAR(10)  NOT NULL DEFAULT '',
  id_estado     VARCHAR(2)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_persona),
  KEY gen_personas_dni (numdni),
  KEY gen_personas_ruc (numruc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Every column of every subsystem that holds a person's id_persona. The member code change
-- (gen_cambiar_codigo_socio) moves them all to the new code in its transaction; a test fails when
-- a table names a person in a column missing here. sigue 0: a column named like one that holds
-- something else (a staff member's DNI), which the change leaves as it is.
CREATE TABLE IF NOT EXISTS gen_columnas_persona (
  tabla   VARCHAR(64) NOT NULL,
  columna VARCHAR(64) NOT NULL,
  sigue   TINYINT     NOT NULL DEFAULT 1,
  PRIMARY KEY (tabla, columna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

INSERT IGNORE INTO gen_columnas_persona (tabla, columna, sigue) VALUES
  ('aux_registro_auxilio', 'id_garante', 1),
  ('aux_registro_auxilio', 'id_socio_pdte', 1),
  ('aux_registro_auxilio', 'id_solicitante', 1),
  ('chc_cochera_cabecera', 'id_responsable', 0),  -- the parking attendant (gen_personal)
  ('cja_recibo_cab', 'id_persona', 1),
  ('cja_refinac_cab', 'id_persona', 1),
  ('crd_prestamo', 'id_garante', 1),
  ('crd_prestamo', 'id_solicitante', 1),
  ('ctb_ctacte_socio', 'id_socio', 1),
  ('ctb_docemitidos_cab', 'id_persona', 1),
  ('ctb_doctrib_emite_cab', 'id_persona', 1),
  ('ctb_doctrib_recibe_cab', 'id_persona', 1),
  ('ctb_docxpagar', 'id_emisor', 1),
  ('dethumo', 'id_socio', 1),
  ('deudas_socio', 'id_socio', 1),
  ('gen_archivos', 'id_documento', 1),           -- the person's stored files
  ('gen_asistencia_asamblea', 'id_socio', 1),
  ('gen_contratos_cabecera', 'id_persona', 1),
  ('gen_liquida_socio', 'id_socio', 1),
  ('gen_personas', 'id_persona', 0),             -- the person's own row: the change rewrites it last
  ('gen_regasistencia', 'id_persona', 0),        -- staff attendance (gen_personal)
  ('gen_socio_puesto', 'id_socio', 1),
  ('ope_recmens_puesto', 'id_persona', 1);

CREATE TABLE IF NOT EXISTS gen_motaltasbajas (
  id_motivo  VARCHAR(3)  NOT NULL,
  desc_larga VARCHAR(90) NOT NULL DEFAULT '',
  desc_corta VARCHAR(30) NOT NULL DEFAULT '',
  estafecta  CHAR(1)     NOT NULL DEFAULT 'A',
  req_recb   INT         NOT NULL DEFAULT 0,
  estado     INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_motivo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_liquida_socio (
  id_socio        VARCHAR(8)    NOT NULL,
  monto_acumulado DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_asignacion   VARCHAR(10)   NOT NULL DEFAULT '',
  id_liquidacion  VARCHAR(10)   NOT NULL DEFAULT '',
  fec_liquidacion DATE          NOT NULL DEFAULT '1900-01-01',
  monto_liquida   DECIMAL(12,2) NOT NULL DEFAULT 0,
  saldo_liquida   DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_socio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_categoria_puestos (
  id_categoria VARCHAR(3)   NOT NULL,
  descripcion  VARCHAR(120) NOT NULL DEFAULT '',
  estado       INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_categoria)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_estpiso (
  id_estado   VARCHAR(2)  NOT NULL,
  descripcion VARCHAR(35) NOT NULL DEFAULT '',
  estado      INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_estparedes (
  id_estado   VARCHAR(2)  NOT NULL,
  descripcion VARCHAR(35) NOT NULL DEFAULT '',
  estado      INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_puestos (
  id_puesto     VARCHAR(5)    NOT NULL,
  codinterno    VARCHAR(20)   NOT NULL DEFAULT '',
  id_categoria  VARCHAR(3)    NOT NULL DEFAULT '',
  nummet2       DECIMAL(10,2) NOT NULL DEFAULT 0,
  cnxelect      INT           NOT NULL DEFAULT 0,
  medluz        VARCHAR(2)    NOT NULL DEFAULT '',
  mlfunciona    INT           NOT NULL DEFAULT 0,
  cnxagua       INT           NOT NULL DEFAULT 0,
  medagua       VARCHAR(2)    NOT NULL DEFAULT '',
  mafunciona    INT           NOT NULL DEFAULT 0,
  descripcion   VARCHAR(240)  NOT NULL DEFAULT '',
  tipo_puerta   VARCHAR(2)    NOT NULL DEFAULT '',
  id_estparedes VARCHAR(2)    NOT NULL DEFAULT '',
  id_estpiso    VARCHAR(2)    NOT NULL DEFAULT '',
  cnxcable      INT           NOT NULL DEFAULT 0,
  alqmesa       INT           NOT NULL DEFAULT 0,
  numpuesto     INT           NOT NULL DEFAULT 1,
  tgrasa        CHAR(1)       NOT NULL DEFAULT 'N',
  estado        INT           NOT NULL DEFAULT 1,
  codmedluz     VARCHAR(20)   NOT NULL DEFAULT '',
  codmedagua    VARCHAR(20)   NOT NULL DEFAULT '',
  -- Installation data: the stall screens leave it as stored (see gen_puestos_bu).
  numambientes  INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_puesto),
  UNIQUE KEY gen_puestos_codinterno (codinterno),
  KEY gen_puestos_categoria (id_categoria)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_socio_puesto (
  id_registro   VARCHAR(10) NOT NULL,
  fec_asigna    DATE        NOT NULL DEFAULT '1900-01-01',
  tipo          CHAR(1)     NOT NULL DEFAULT 'S',
  id_socio      VARCHAR(8)  NOT NULL,
  id_puesto     VARCHAR(5)  NOT NULL,
  id_recingreso VARCHAR(10) NOT NULL DEFAULT '',
  id_movcaja    VARCHAR(10) NOT NULL DEFAULT '',
  fec_baja      DATE        NOT NULL DEFAULT '1900-01-01',
  id_userreg    VARCHAR(10) NOT NULL DEFAULT '',
  alqmesas      INT         NOT NULL DEFAULT 0,
  estado        INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_registro),
  KEY gen_socio_puesto_socio (id_socio, estado),
  KEY gen_socio_puesto_puesto (id_puesto, estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_asamblea_cab (
  id_asamblea   VARCHAR(10)   NOT NULL,
  tipo_asamblea CHAR(1)       NOT NULL DEFAULT 'O',
  fecasamblea   DATE          NOT NULL DEFAULT '1900-01-01',
  horaasamble   VARCHAR(5)    NOT NULL DEFAULT '',
  descripcion   VARCHAR(240)  NOT NULL DEFAULT '',
  obligaasist   INT           NOT NULL DEFAULT 0,
  montomulta    DECIMAL(12,2) NOT NULL DEFAULT 0,
  idperiodo     VARCHAR(6)    NOT NULL DEFAULT '',
  feclimpago    DATE          NOT NULL DEFAULT '1900-01-01',
  estado        INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_asamblea)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_asistencia_asamblea (
  id_registro VARCHAR(10) NOT NULL,
  id_asamblea VARCHAR(10) NOT NULL,
  id_socio    VARCHAR(8)  NOT NULL,
  PRIMARY KEY (id_registro),
  UNIQUE KEY gen_asistencia_asamblea_socio (id_asamblea, id_socio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Posts: reference data of the installation.
CREATE TABLE IF NOT EXISTS gen_cargos (
  id_cargo    VARCHAR(3)  NOT NULL,
  descripcion VARCHAR(60) NOT NULL DEFAULT '',
  estado      INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_cargo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_personal (
  numdni        VARCHAR(8)  NOT NULL,
  apepat        VARCHAR(40) NOT NULL DEFAULT '',
  apemat        VARCHAR(40) NOT NULL DEFAULT '',
  nombres       VARCHAR(45) NOT NULL DEFAULT '',
  id_cargo      VARCHAR(3)  NOT NULL DEFAULT '',
  estado        INT         NOT NULL DEFAULT 1,
  id_usuario    VARCHAR(10) NOT NULL DEFAULT '',
  regasistencia INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (numdni)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_regasistencia (
  id_registro VARCHAR(16) NOT NULL,
  id_persona  VARCHAR(8)  NOT NULL,
  id_fecha    VARCHAR(8)  NOT NULL,
  fecha       DATE        NOT NULL DEFAULT '1900-01-01',
  horingreso  VARCHAR(5)  NOT NULL DEFAULT '',
  horsalida   VARCHAR(5)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  UNIQUE KEY gen_regasistencia_dia (id_persona, id_fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS mp_tipodocumento (
  id_tdoc     VARCHAR(3)  NOT NULL,
  descripcion VARCHAR(90) NOT NULL DEFAULT '',
  estado      INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id_tdoc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS mp_documento (
  id_registro     VARCHAR(10)  NOT NULL,
  id_tdocumento   VARCHAR(3)   NOT NULL DEFAULT '',
  coddocumento    VARCHAR(20)  NOT NULL DEFAULT '',
  numfolio        INT          NOT NULL DEFAULT 1,
  nomremite       VARCHAR(160) NOT NULL DEFAULT '',
  fecrecepcion    DATE         NOT NULL DEFAULT '1900-01-01',
  horrecep        VARCHAR(2)   NOT NULL DEFAULT '',
  minrecep        VARCHAR(2)   NOT NULL DEFAULT '',
  id_destino      VARCHAR(8)   NOT NULL DEFAULT '',
  desc_tenor      VARCHAR(240) NOT NULL DEFAULT '',
  observa         VARCHAR(240) NOT NULL DEFAULT '',
  id_userregistra VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY mp_documento_fecha (fecrecepcion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS prg_periodo (
  id_periodo     VARCHAR(6)  NOT NULL,
  nomperiodo     VARCHAR(40) NOT NULL DEFAULT '',
  fecvencimiento DATE        NOT NULL DEFAULT '1900-01-01',
  PRIMARY KEY (id_periodo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- One monthly order per stall and period: the unique key keeps two workstations from billing
-- a stall twice for one period.
CREATE TABLE IF NOT EXISTS ope_recmens_puesto (
  id_registro VARCHAR(10) NOT NULL,
  id_periodo  VARCHAR(6)  NOT NULL,
  id_persona  VARCHAR(8)  NOT NULL DEFAULT '',
  id_puesto   VARCHAR(5)  NOT NULL,
  id_recibo   VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  UNIQUE KEY ope_recmens_puesto_periodo (id_puesto, id_periodo),
  KEY ope_recmens_puesto_recibo (id_recibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Order series (their correlatives are drawn by prg_genera_correlativo_recibo).
CREATE TABLE IF NOT EXISTS gen_series_recibos (
  id_serie    VARCHAR(3) NOT NULL,
  serie       VARCHAR(4) NOT NULL DEFAULT '',
  correlativo INT        NOT NULL DEFAULT 0,
  tipo        CHAR(1)    NOT NULL DEFAULT 'I',
  estado      INT        NOT NULL DEFAULT 1,
  PRIMARY KEY (id_serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
