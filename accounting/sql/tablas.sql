-- Accounting: chart of accounts, journal lines, entry types, the tax authority's code tables,
-- exchange rates, the three posting-rule tables, document types and series, payables,
-- detraction rates and members' current-account movements.
-- Texts are NOT NULL with '' for "none"; the empty date is 1900-01-01; amounts DECIMAL(14,2).

-- Chart of accounts: the code is the key; every code begins with its parent's.
CREATE TABLE IF NOT EXISTS ctb_plcuentas (
  id_cuenta         VARCHAR(12)  NOT NULL,
  descripcion       VARCHAR(150) NOT NULL DEFAULT '',
  tipo              CHAR(1)      NOT NULL DEFAULT 'D',
  id_padre          VARCHAR(12)  NOT NULL DEFAULT '',
  id_clasifica      VARCHAR(2)   NOT NULL DEFAULT '',
  desc_clasifica    VARCHAR(120) NOT NULL DEFAULT '',
  desc_subclasifica VARCHAR(120) NOT NULL DEFAULT '',
  nivel             INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id_cuenta),
  KEY ctb_plcuentas_padre (id_padre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Journal lines (no entry header). Every posting run counts and deletes its own lines by period,
-- posting kind and tipo, hence the first index.
CREATE TABLE IF NOT EXISTS ctb_asientos (
  id_registro    VARCHAR(10)   NOT NULL,
  id_periodo     VARCHAR(6)    NOT NULL DEFAULT '',
  id_cuenta      VARCHAR(12)   NOT NULL DEFAULT '',
  debe           DECIMAL(14,2) NOT NULL DEFAULT 0,
  haber          DECIMAL(14,2) NOT NULL DEFAULT 0,
  tipo_documento VARCHAR(3)    NOT NULL DEFAULT '',
  id_regasiento  VARCHAR(10)   NOT NULL DEFAULT '',
  estado         INT           NOT NULL DEFAULT 1,
  fec_asiento    DATE          NOT NULL DEFAULT '1900-01-01',
  fec_registro   DATE          NOT NULL DEFAULT '1900-01-01',
  user_registra  VARCHAR(10)   NOT NULL DEFAULT '',
  tipo           VARCHAR(1)    NOT NULL DEFAULT '',
  torigen        VARCHAR(1)    NOT NULL DEFAULT '',
  id_cabecera    VARCHAR(10)   NOT NULL DEFAULT '',
  id_detalle     VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY ctb_asientos_corrida (id_periodo, tipo_documento, tipo),
  KEY ctb_asientos_cuenta (id_cuenta),
  KEY ctb_asientos_cabecera (id_cabecera),
  -- The counter-account of a line is the other line of its source (cash flow, cash book).
  KEY ctb_asientos_detalle (id_detalle)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Journal-entry types: origin "R" posts collection orders, "C" issued documents.
CREATE TABLE IF NOT EXISTS ctb_tipo_asientos (
  id_tipo_asiento VARCHAR(3)   NOT NULL,
  descripcion     VARCHAR(100) NOT NULL DEFAULT '',
  estado          INT          NOT NULL DEFAULT 1,
  origen          CHAR(1)      NOT NULL DEFAULT 'R',
  PRIMARY KEY (id_tipo_asiento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The tax authority's code tables: headers (read only by the program) and their entries; a code
-- is unique within its table, whichever workstation saves it.
CREATE TABLE IF NOT EXISTS ctb_sunat_cab (
  id_tabsunat  VARCHAR(3)   NOT NULL,
  desc_tabla   VARCHAR(150) NOT NULL DEFAULT '',
  ancho_indice INT          NOT NULL DEFAULT 2,
  PRIMARY KEY (id_tabsunat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS ctb_sunat_det (
  id_registro VARCHAR(10)  NOT NULL,
  id_tabsunat VARCHAR(3)   NOT NULL,
  cod_sunat   VARCHAR(10)  NOT NULL,
  descripcion VARCHAR(230) NOT NULL DEFAULT '',
  estado      INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_registro),
  UNIQUE KEY ctb_sunat_det_codigo (id_tabsunat, cod_sunat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Daily exchange rate, one row per day ("20260727").
CREATE TABLE IF NOT EXISTS ctb_tcambio (
  idfecha       VARCHAR(8)    NOT NULL,
  fecha         DATE          NOT NULL DEFAULT '1900-01-01',
  compra        DECIMAL(10,4) NOT NULL DEFAULT 0,
  venta         DECIMAL(10,4) NOT NULL DEFAULT 0,
  user_registra VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (idfecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Fixed account slots per concept; twelve zeros for an empty slot.
CREATE TABLE IF NOT EXISTS ctb_confg_conceptos (
  id_concepto            VARCHAR(4)  NOT NULL,
  db_provic_afecto       VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_provic_impuesto     VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_provic_afecto       VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_provic_impuesto     VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_provic_fracc        VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_provic_fracc        VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_provic_frac_capital VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_caja_afecto         VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_caja_afecto         VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_caja_ingreso        VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_caja_ing_impuesto   VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_caja_ing_afecto     VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_cta_banco           VARCHAR(12) NOT NULL DEFAULT '000000000000',
  db_reconoc             VARCHAR(12) NOT NULL DEFAULT '000000000000',
  hb_reconoc             VARCHAR(12) NOT NULL DEFAULT '000000000000',
  PRIMARY KEY (id_concepto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Rules per concept and entry type (period postings).
CREATE TABLE IF NOT EXISTS ctb_config_conceptos (
  id_registro     VARCHAR(10)  NOT NULL,
  desc_concepto   VARCHAR(150) NOT NULL DEFAULT '',
  id_concepto     VARCHAR(4)   NOT NULL DEFAULT '',
  id_cuenta       VARCHAR(12)  NOT NULL DEFAULT '',
  id_tipo_asiento VARCHAR(3)   NOT NULL DEFAULT '',
  columna         CHAR(1)      NOT NULL DEFAULT 'D',
  valor_asignar   CHAR(1)      NOT NULL DEFAULT 'T',
  id_user         VARCHAR(10)  NOT NULL DEFAULT '',
  fec_registro    DATE         NOT NULL DEFAULT '1900-01-01',
  PRIMARY KEY (id_registro),
  KEY ctb_config_conceptos_concepto (id_concepto),
  KEY ctb_config_conceptos_cuenta (id_cuenta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Rules per concept, entry type and document type ("XXX" for rules that post collection orders).
CREATE TABLE IF NOT EXISTS ctb_cnfconceptos (
  id_registro     VARCHAR(10) NOT NULL,
  id_concepto     VARCHAR(4)  NOT NULL DEFAULT '',
  id_tasiento     VARCHAR(3)  NOT NULL DEFAULT '',
  id_doctrib      VARCHAR(3)  NOT NULL DEFAULT 'XXX',
  id_cuenta       VARCHAR(12) NOT NULL DEFAULT '',
  columna         CHAR(1)     NOT NULL DEFAULT 'D',
  valor_asigna    CHAR(1)     NOT NULL DEFAULT 'T',
  id_user_config  VARCHAR(10) NOT NULL DEFAULT '',
  fechaconfig     DATE        NOT NULL DEFAULT '1900-01-01',
  iduser_actuliza VARCHAR(10) NOT NULL DEFAULT '',
  fecactualiza    DATE        NOT NULL DEFAULT '1900-01-01',
  horactualiza    VARCHAR(5)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY ctb_cnfconceptos_concepto (id_concepto, id_doctrib),
  KEY ctb_cnfconceptos_tasiento (id_tasiento),
  KEY ctb_cnfconceptos_cuenta (id_cuenta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Tax-document types ("XX": no code of the authority).
CREATE TABLE IF NOT EXISTS ctb_doctributario (
  id_doctrib        VARCHAR(3)  NOT NULL,
  descripcion       VARCHAR(60) NOT NULL DEFAULT '',
  emite             INT         NOT NULL DEFAULT 0,
  recepcion         INT         NOT NULL DEFAULT 0,
  afecto_igv        INT         NOT NULL DEFAULT 0,
  valor_inverso     INT         NOT NULL DEFAULT 0,
  envsunat          INT         NOT NULL DEFAULT 0,
  ingreso           INT         NOT NULL DEFAULT 0,
  egreso            INT         NOT NULL DEFAULT 0,
  credito           INT         NOT NULL DEFAULT 0,
  cod_sunat         VARCHAR(2)  NOT NULL DEFAULT 'XX',
  tdoc_trib         VARCHAR(1)  NOT NULL DEFAULT 'X',
  estado            INT         NOT NULL DEFAULT 1,
  mostrar_operacion INT         NOT NULL DEFAULT 0,
  resumen_diario    INT         NOT NULL DEFAULT 0,
  obliga_ruc        INT         NOT NULL DEFAULT 0,
  afecto_detraccion INT         NOT NULL DEFAULT 0,
  rc_screen         INT         NOT NULL DEFAULT 0,
  rc_txt            INT         NOT NULL DEFAULT 0,
  rv_screen         INT         NOT NULL DEFAULT 0,
  rv_txt            INT         NOT NULL DEFAULT 0,
  -- The number the customer must have: "R" a taxpayer number, "D" an identity number. Read by
  -- the older voucher screens; the type's insert and update take the 21 columns above only.
  doc_requerido     CHAR(1)     NOT NULL DEFAULT '',
  PRIMARY KEY (id_doctrib)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Document series (their correlatives are drawn by ctb_generar_correlativo_documento).
CREATE TABLE IF NOT EXISTS ctb_serie_doc (
  id_serie     VARCHAR(3) NOT NULL,
  id_documento VARCHAR(3) NOT NULL DEFAULT '',
  serie        VARCHAR(4) NOT NULL DEFAULT '',
  correlativo  INT        NOT NULL DEFAULT 0,
  activo       INT        NOT NULL DEFAULT 1,
  PRIMARY KEY (id_serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Detraction rates; "000" stands for none and must exist (the payables screens read its rate).
CREATE TABLE IF NOT EXISTS ctb_detracciones (
  id_detraccion VARCHAR(3)   NOT NULL,
  descripcion   VARCHAR(150) NOT NULL DEFAULT '',
  porcentaje    DECIMAL(6,2) NOT NULL DEFAULT 0,
  estado        INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (id_detraccion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

INSERT IGNORE INTO ctb_detracciones (id_detraccion, descripcion, porcentaje, estado)
  VALUES ('000', 'SIN DETRACCIÓN', 0, 1);

-- Documents payable to suppliers. The balance never goes below zero: payments lower it through
-- ctb_docxpagar_rebajar_saldo, never by writing the row back.
CREATE TABLE IF NOT EXISTS ctb_docxpagar (
  id_documento  VARCHAR(10)   NOT NULL,
  id_doctrib    VARCHAR(3)    NOT NULL DEFAULT '',
  serie         VARCHAR(20)   NOT NULL DEFAULT '',
  correlativo   VARCHAR(20)   NOT NULL DEFAULT '',
  fec_emision   DATE          NOT NULL DEFAULT '1900-01-01',
  id_emisor     VARCHAR(8)    NOT NULL DEFAULT '',
  numruc        VARCHAR(11)   NOT NULL DEFAULT '',
  numdni        VARCHAR(8)    NOT NULL DEFAULT '',
  razsocial     VARCHAR(160)  NOT NULL DEFAULT '',
  forpago       VARCHAR(3)    NOT NULL DEFAULT 'CT0',
  fecvenc       DATE          NOT NULL DEFAULT '1900-01-01',
  afecto        DECIMAL(14,2) NOT NULL DEFAULT 0,
  impuesto      DECIMAL(14,2) NOT NULL DEFAULT 0,
  total         DECIMAL(14,2) NOT NULL DEFAULT 0,
  saldo         DECIMAL(14,2) NOT NULL DEFAULT 0,
  sustento      VARCHAR(240)  NOT NULL DEFAULT '',
  autroiza      VARCHAR(2)    NOT NULL DEFAULT '',
  fecregistro   DATE          NOT NULL DEFAULT '1900-01-01',
  id_userreg    VARCHAR(10)   NOT NULL DEFAULT '',
  detraccion    INT           NOT NULL DEFAULT 0,
  pago_detrac   INT           NOT NULL DEFAULT 0,
  id_detraccion VARCHAR(3)    NOT NULL DEFAULT '000',
  monto_detrac  DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_documento),
  KEY ctb_docxpagar_ruc (numruc),
  -- A supplier's document is registered once, so it is never paid twice.
  UNIQUE KEY ctb_docxpagar_documento (numruc, id_doctrib, serie, correlativo),
  CONSTRAINT ctb_docxpagar_saldo CHECK (saldo >= 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Members' savings current accounts: "A" deposit, "R" withdrawal.
CREATE TABLE IF NOT EXISTS ctb_ctacte_socio (
  id_registro VARCHAR(10)   NOT NULL,
  id_socio    VARCHAR(8)    NOT NULL DEFAULT '',
  tipo        CHAR(1)       NOT NULL DEFAULT 'A',
  descripcion VARCHAR(120)  NOT NULL DEFAULT '',
  justifica   VARCHAR(240)  NOT NULL DEFAULT '',
  monto       DECIMAL(14,2) NOT NULL DEFAULT 0,
  fecregistro DATE          NOT NULL DEFAULT '1900-01-01',
  iduserreg   VARCHAR(10)   NOT NULL DEFAULT '',
  id_doccja   VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY ctb_ctacte_socio_socio (id_socio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- A posting run under way: its lines are staged in ctb_asientos_carga, in committed blocks, and
-- move into ctb_asientos all at once when the run ends (ctb_corrida_asientos_aplicar). A run that
-- never ended (a workstation that stopped) is cleared by the next run begun a day later.
CREATE TABLE IF NOT EXISTS ctb_asientos_corrida (
  id_corrida     BIGINT       NOT NULL AUTO_INCREMENT,
  id_periodo     VARCHAR(6)   NOT NULL DEFAULT '',
  tipo_documento VARCHAR(3)   NOT NULL DEFAULT '',
  id_usuario     VARCHAR(10)  NOT NULL DEFAULT '',
  fec_inicio     DATETIME     NOT NULL,
  PRIMARY KEY (id_corrida)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The staged lines of a run, by their position in it; the columns that every line of the run
-- shares (period, kind, tipo, user, dates of registry) come with the run's end.
CREATE TABLE IF NOT EXISTS ctb_asientos_carga (
  id_corrida     BIGINT        NOT NULL,
  orden          INT           NOT NULL,
  id_cuenta      VARCHAR(12)   NOT NULL,
  debe           DECIMAL(14,2) NOT NULL,
  haber          DECIMAL(14,2) NOT NULL,
  id_regasiento  VARCHAR(10)   NOT NULL,
  fec_asiento    DATE          NOT NULL,
  torigen        VARCHAR(1)    NOT NULL,
  id_cabecera    VARCHAR(10)   NOT NULL,
  id_detalle     VARCHAR(10)   NOT NULL,
  PRIMARY KEY (id_corrida, orden)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Balance-sheet layout: its lines (reference data, listed by id_linea; "BG" marks the balance
-- sheet's) and the title accounts each line adds up (CTB08 draws the key; one title account at
-- most once per line).
CREATE TABLE IF NOT EXISTS ctb_bgen_detalle (
  id_linea    VARCHAR(4)   NOT NULL,
  descripcion VARCHAR(150) NOT NULL DEFAULT '',
  tipo        VARCHAR(2)   NOT NULL DEFAULT '',
  documento   VARCHAR(2)   NOT NULL DEFAULT 'BG',
  PRIMARY KEY (id_linea)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS ctb_bgen_config (
  id_registro VARCHAR(10) NOT NULL,
  id_linea    VARCHAR(4)  NOT NULL DEFAULT '',
  id_cuenta   VARCHAR(12) NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  UNIQUE KEY ctb_bgen_config_linea (id_linea, id_cuenta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The documents written into each version of a purchase ("C") or sales ("V") register file.
CREATE TABLE IF NOT EXISTS ctb_regcomven (
  id_registro  VARCHAR(10) NOT NULL,
  id_documento VARCHAR(10) NOT NULL DEFAULT '',
  registro     CHAR(1)     NOT NULL DEFAULT 'V',
  id_periodo   VARCHAR(6)  NOT NULL DEFAULT '',
  nombre_file  VARCHAR(40) NOT NULL DEFAULT '',
  version      INT         NOT NULL DEFAULT 1,
  fecgenera    DATE        NOT NULL DEFAULT '1900-01-01',
  horgenera    VARCHAR(5)  NOT NULL DEFAULT '',
  id_equipo    VARCHAR(30) NOT NULL DEFAULT '',
  user_genera  VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  UNIQUE KEY ctb_regcomven_documento (id_documento, registro),
  KEY ctb_regcomven_archivo (nombre_file, version)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
