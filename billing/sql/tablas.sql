-- Concepts and their dated values (the value in force is the set with estado 1).
CREATE TABLE IF NOT EXISTS cja_conceptos (
  id_concepto     VARCHAR(4)   NOT NULL,
  desc_larga      VARCHAR(120) NOT NULL DEFAULT '',
  desc_corta      VARCHAR(45)  NOT NULL DEFAULT '',
  tipo_calculo    CHAR(1)      NOT NULL DEFAULT 'F',
  ahorro          INT          NOT NULL DEFAULT 0,
  ingreso         INT          NOT NULL DEFAULT 0,
  egreso          INT          NOT NULL DEFAULT 0,
  estado          INT          NOT NULL DEFAULT 1,
  afecto_impuesto INT          NOT NULL DEFAULT 0,
  afecto_recargo  INT          NOT NULL DEFAULT 0,
  exonerado       INT          NOT NULL DEFAULT 0,
  -- Ledger links kept on the concept; twelve X while a concept has none. The concept writes of
  -- the catalogue never touch them: the screens that link accounts write them on their own.
  db_provic       VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  hb_provic       VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  db_movcja       VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  hb_movcja       VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  db_reconoc      VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  hb_reconoc      VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  id_ctactb       VARCHAR(12)  NOT NULL DEFAULT 'XXXXXXXXXXXX',
  tipo_asiento    CHAR(1)      NOT NULL DEFAULT 'X',
  -- 1 when the concept is charged to members (afcsocio) or to tenants (afcinquilino): the person
  -- histories take a person's concept columns from them. No concept write touches them; the
  -- installation's concept rows set them.
  afcsocio        INT          NOT NULL DEFAULT 0,
  afcinquilino    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id_concepto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_seteo_conceptos (
  id_registro VARCHAR(10)   NOT NULL,
  id_concepto VARCHAR(4)    NOT NULL,
  fec_inicio  DATE          NOT NULL DEFAULT '1900-01-01',
  fec_fin     DATE          NOT NULL DEFAULT '1900-01-01',
  monto       DECIMAL(16,6) NOT NULL DEFAULT 0,
  estado      INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_registro),
  KEY cja_seteo_conceptos_vigente (id_concepto, estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Collection orders: header, lines and payment rows.
CREATE TABLE IF NOT EXISTS cja_recibo_cab (
  id_registro  VARCHAR(10)   NOT NULL,
  tipo_recibo  CHAR(1)       NOT NULL DEFAULT 'I',
  id_serie     VARCHAR(3)    NOT NULL DEFAULT '',
  serie        VARCHAR(4)    NOT NULL DEFAULT '',
  correlativo  VARCHAR(8)    NOT NULL DEFAULT '',
  fecemision   DATE          NOT NULL DEFAULT '1900-01-01',
  id_persona   VARCHAR(8)    NOT NULL DEFAULT '',
  numdni       VARCHAR(8)    NOT NULL DEFAULT '',
  ruc          VARCHAR(11)   NOT NULL DEFAULT '',
  id_periodo   VARCHAR(6)    NOT NULL DEFAULT '',
  monto        DECIMAL(16,6) NOT NULL DEFAULT 0,
  saldo        DECIMAL(16,6) NOT NULL DEFAULT 0,
  idpuesto     VARCHAR(5)    NOT NULL DEFAULT '',
  glosa        VARCHAR(240)  NOT NULL DEFAULT '',
  rsocial      VARCHAR(160)  NOT NULL DEFAULT '',
  autoriza     VARCHAR(2)    NOT NULL DEFAULT '',
  fvencimiento DATE          NOT NULL DEFAULT '1900-01-01',
  castigado    INT           NOT NULL DEFAULT 0,
  -- The printed number, null while the order has none: no two orders print the same one, even
  -- through a hand-loaded row or an edited series text (invisible: no record or query sees it).
  numero_impreso  VARCHAR(13) AS (IF(correlativo = '', NULL, CONCAT(serie, '-', correlativo))) PERSISTENT INVISIBLE,
  PRIMARY KEY (id_registro),
  UNIQUE KEY cja_recibo_cab_numero (numero_impreso),
  KEY cja_recibo_cab_persona (id_persona),
  KEY cja_recibo_cab_puesto (idpuesto, id_periodo),
  KEY cja_recibo_cab_periodo (id_periodo),
  -- The start-of-day jobs: unsurcharged open orders by due date, and open balances.
  KEY cja_recibo_cab_recargo (castigado, saldo, fvencimiento),
  KEY cja_recibo_cab_saldo (saldo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_recibo_det (
  id_registro     VARCHAR(10)   NOT NULL,
  id_cabecera     VARCHAR(10)   NOT NULL,
  id_concepto     VARCHAR(4)    NOT NULL DEFAULT '',
  monto           DECIMAL(16,6) NOT NULL DEFAULT 0,
  saldo           DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_regmovcaja   VARCHAR(10)   NOT NULL DEFAULT '',
  id_periodo      VARCHAR(6)    NOT NULL DEFAULT '',
  id_user_emite   VARCHAR(10)   NOT NULL DEFAULT '',
  id_medluz       VARCHAR(10)   NOT NULL DEFAULT '',
  id_medagua      VARCHAR(10)   NOT NULL DEFAULT '',
  id_alqmesa      VARCHAR(10)   NOT NULL DEFAULT '',
  id_contrato     VARCHAR(10)   NOT NULL DEFAULT '',
  id_detcontrato  VARCHAR(10)   NOT NULL DEFAULT '',
  id_asamblea     VARCHAR(10)   NOT NULL DEFAULT '',
  id_fondo_cab    VARCHAR(10)   NOT NULL DEFAULT '',
  id_concep_dscto VARCHAR(4)    NOT NULL DEFAULT '',
  fecha           DATE          NOT NULL DEFAULT '1900-01-01',
  PRIMARY KEY (id_registro),
  KEY cja_recibo_det_cabecera (id_cabecera),
  KEY cja_recibo_det_concepto (id_concepto),
  KEY cja_recibo_det_periodo (id_periodo),
  -- The metering lists ask, reading by reading, which line bills it.
  KEY cja_recibo_det_medluz (id_medluz),
  KEY cja_recibo_det_medagua (id_medagua),
  KEY cja_recibo_det_alqmesa (id_alqmesa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_recibo_pago (
  id_registro   VARCHAR(10)   NOT NULL,
  id_recibo     VARCHAR(10)   NOT NULL,
  monto_actual  DECIMAL(16,6) NOT NULL DEFAULT 0,
  monto_recbido DECIMAL(16,6) NOT NULL DEFAULT 0,
  monto_vuelto  DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_user_rec   VARCHAR(10)   NOT NULL DEFAULT '',
  id_cabmov     VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY cja_recibo_pago_recibo (id_recibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- One row per hand change of an order line's amount ("M") or balance ("S"); never updated.
CREATE TABLE IF NOT EXISTS cja_bitacora_modificacion_detrecibo (
  id_registro    VARCHAR(10)   NOT NULL,
  id_detrecibo   VARCHAR(10)   NOT NULL DEFAULT '',
  id_usuario     VARCHAR(10)   NOT NULL DEFAULT '',
  feccambio      DATE          NOT NULL DEFAULT '1900-01-01',
  colafecta      CHAR(1)       NOT NULL DEFAULT '',
  valor_original DECIMAL(16,6) NOT NULL DEFAULT 0,
  nuevo_valor    DECIMAL(16,6) NOT NULL DEFAULT 0,
  justificacion  VARCHAR(245)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY cja_bitacora_detrecibo_linea (id_detrecibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Operating funds (cash boxes and bank funds) and their movements. The cash desk's later
-- columns keep their own defaults: the fund's record procedures take these eight.
CREATE TABLE IF NOT EXISTS cja_fondoopera_cab (
  id_fondo         VARCHAR(3)    NOT NULL,
  descripcion      VARCHAR(120)  NOT NULL DEFAULT '',
  fec_apertura     DATE          NOT NULL DEFAULT '1900-01-01',
  monto_apertura   DECIMAL(16,6) NOT NULL DEFAULT 0,
  saldo_actual     DECIMAL(16,6) NOT NULL DEFAULT 0,
  user_responsable VARCHAR(10)   NOT NULL DEFAULT '',
  fec_cierre       DATE          NOT NULL DEFAULT '1900-01-01',
  estado           INT           NOT NULL DEFAULT 1,
  tipo             CHAR(1)       NOT NULL DEFAULT 'C',
  PRIMARY KEY (id_fondo),
  CONSTRAINT cja_fondoopera_cab_tipo CHECK (tipo IN ('C', 'B'))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_fondoopera_det (
  id_registro  VARCHAR(10)   NOT NULL,
  id_fondocab  VARCHAR(3)    NOT NULL DEFAULT '',
  tipo_movim   CHAR(1)       NOT NULL DEFAULT 'I',
  monto        DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_concepto  VARCHAR(4)    NOT NULL DEFAULT '',
  id_detrecibo VARCHAR(10)   NOT NULL DEFAULT '',
  fecmov       DATE          NOT NULL DEFAULT '1900-01-01',
  id_cabmov    VARCHAR(10)   NOT NULL DEFAULT '00000000',
  -- The cash session the money entered (cja_control_caja); empty on movements older than sessions.
  -- Invisible: the eight-field record procedures and older rows keep their shape.
  id_control   VARCHAR(10)   NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (id_registro),
  KEY cja_fondoopera_det_fondo (id_fondocab, fecmov),
  KEY cja_fondoopera_det_control (id_control),
  KEY cja_fondoopera_det_cabmov (id_cabmov),
  KEY cja_fondoopera_det_linea (id_detrecibo),
  KEY cja_fondoopera_det_fecha (fecmov)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Debt fractioning: the agreement, the order lines it took over and its instalments.
CREATE TABLE IF NOT EXISTS cja_refinac_cab (
  id_refinac  VARCHAR(10)   NOT NULL,
  id_persona  VARCHAR(8)    NOT NULL DEFAULT '',
  fecha       DATE          NOT NULL DEFAULT '1900-01-01',
  autoriza    VARCHAR(2)    NOT NULL DEFAULT '',
  monto_total DECIMAL(16,6) NOT NULL DEFAULT 0,
  numletra    INT           NOT NULL DEFAULT 0,
  estado      INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_refinac),
  KEY cja_refinac_cab_persona (id_persona)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_refinac_items (
  id_registro VARCHAR(10)   NOT NULL,
  id_refinac  VARCHAR(10)   NOT NULL DEFAULT '',
  id_caborder VARCHAR(10)   NOT NULL DEFAULT '',
  id_detorden VARCHAR(10)   NOT NULL DEFAULT '',
  id_item     VARCHAR(4)    NOT NULL DEFAULT '',
  concepto    VARCHAR(400)  NOT NULL DEFAULT '',
  monto       DECIMAL(16,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_registro),
  KEY cja_refinac_items_refinac (id_refinac),
  KEY cja_refinac_items_linea (id_detorden)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_refinac_cuotas (
  id_registro  VARCHAR(10)   NOT NULL,
  id_refinac   VARCHAR(10)   NOT NULL DEFAULT '',
  numcuota     INT           NOT NULL DEFAULT 0,
  fecprograc   DATE          NOT NULL DEFAULT '1900-01-01',
  monto        DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_documento VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY cja_refinac_cuotas_refinac (id_refinac, numcuota),
  KEY cja_refinac_cuotas_pendientes (id_documento, fecprograc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The older voucher model: an issued voucher header and its lines (a line that pays an order line
-- names it in id_ordcobro_det, and the order line names the voucher line in id_regmovcaja).
CREATE TABLE IF NOT EXISTS ctb_doctrib_emite_cab (
  id_documento     VARCHAR(10)   NOT NULL,
  id_doctrib       VARCHAR(3)    NOT NULL DEFAULT '',
  id_serie         VARCHAR(3)    NOT NULL DEFAULT '',
  serie            VARCHAR(4)    NOT NULL DEFAULT '',
  numero           VARCHAR(8)    NOT NULL DEFAULT '',
  fecemision       DATE          NOT NULL DEFAULT '1900-01-01',
  id_persona       VARCHAR(8)    NOT NULL DEFAULT '',
  numdni           VARCHAR(8)    NOT NULL DEFAULT '',
  numruc           VARCHAR(11)   NOT NULL DEFAULT '',
  razonsocial      VARCHAR(200)  NOT NULL DEFAULT '',
  subtotal         DECIMAL(16,6) NOT NULL DEFAULT 0,
  impuesto         DECIMAL(16,6) NOT NULL DEFAULT 0,
  total            DECIMAL(16,6) NOT NULL DEFAULT 0,
  envio_sunat      VARCHAR(1)    NOT NULL DEFAULT 'N',
  resp_sunat       VARCHAR(1)    NOT NULL DEFAULT 'N',
  estado_sunat     VARCHAR(10)   NOT NULL DEFAULT '',
  id_user_genera   VARCHAR(10)   NOT NULL DEFAULT '',
  fec_generacion   DATE          NOT NULL DEFAULT '1900-01-01',
  monto_recibido   DECIMAL(16,6) NOT NULL DEFAULT 0,
  vuelto_entregado DECIMAL(16,6) NOT NULL DEFAULT 0,
  -- The document's type, series and number, null while it has none (see cja_recibo_cab).
  numero_impreso   VARCHAR(17) AS (IF(numero = '', NULL, CONCAT(id_doctrib, '|', serie, '-', numero))) PERSISTENT INVISIBLE,
  PRIMARY KEY (id_documento),
  UNIQUE KEY ctb_doctrib_emite_cab_numero (numero_impreso),
  KEY ctb_doctrib_emite_cab_persona (id_persona)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS ctb_doctrib_emite_det (
  id_registro     VARCHAR(10)   NOT NULL,
  id_documento    VARCHAR(10)   NOT NULL DEFAULT '',
  id_concepto     VARCHAR(4)    NOT NULL DEFAULT '',
  desc_larga      VARCHAR(400)  NOT NULL DEFAULT '',
  subtotal        DECIMAL(16,6) NOT NULL DEFAULT 0,
  impuesto        DECIMAL(16,6) NOT NULL DEFAULT 0,
  monto           DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_medluz       VARCHAR(10)   NOT NULL DEFAULT '',
  id_medagua      VARCHAR(10)   NOT NULL DEFAULT '',
  id_alqmesa      VARCHAR(10)   NOT NULL DEFAULT '',
  id_contrato     VARCHAR(10)   NOT NULL DEFAULT '',
  id_detcontrato  VARCHAR(10)   NOT NULL DEFAULT '',
  id_perafecta    VARCHAR(6)    NOT NULL DEFAULT '',
  id_pergenera    VARCHAR(6)    NOT NULL DEFAULT '',
  id_ordcobro_cab VARCHAR(10)   NOT NULL DEFAULT '',
  id_ordcobro_det VARCHAR(10)   NOT NULL DEFAULT '',
  id_fondo_cab    VARCHAR(10)   NOT NULL DEFAULT '',
  feccobro        DATE          NOT NULL DEFAULT '1900-01-01',
  id_asamblea     VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY ctb_doctrib_emite_det_documento (id_documento),
  KEY ctb_doctrib_emite_det_orden (id_ordcobro_det)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Staging rows of the one-off debt loads (prg_deudas_inquilinos reads dethumo, prg_generar_deudas
-- deudas_socio), filled by hand on the server. id_recibo names the order a row went into, empty
-- until it is loaded: a loaded row is never billed again. Identifiers are read trimmed, so the
-- columns leave room for stray blanks of a hand-filled row.
CREATE TABLE IF NOT EXISTS dethumo (
  id_fila   INT          NOT NULL AUTO_INCREMENT,
  id_socio  VARCHAR(12)  NOT NULL DEFAULT '',
  id_puesto VARCHAR(5)   NULL,
  id_recibo VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_fila),
  KEY dethumo_recibo (id_recibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS deudas_socio (
  id_fila     INT           NOT NULL AUTO_INCREMENT,
  id_socio    VARCHAR(12)   NOT NULL DEFAULT '',
  id_periodo  VARCHAR(10)   NOT NULL DEFAULT '',
  id_concepto VARCHAR(6)    NOT NULL DEFAULT '',
  monto       DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_recibo   VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_fila),
  KEY deudas_socio_pendiente (id_recibo, id_socio, id_periodo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The older egress voucher: a payout with the supporting document received (or none) and the
-- cooperative's own receipt series and number.
CREATE TABLE IF NOT EXISTS ctb_doctrib_recibe_cab (
  id_documento   VARCHAR(10)   NOT NULL,
  id_doctrib     VARCHAR(3)    NOT NULL DEFAULT '',
  id_serie       VARCHAR(3)    NOT NULL DEFAULT '',
  serie          VARCHAR(4)    NOT NULL DEFAULT '',
  numero         VARCHAR(8)    NOT NULL DEFAULT '',
  fecemision     DATE          NOT NULL DEFAULT '1900-01-01',
  id_persona     VARCHAR(8)    NOT NULL DEFAULT '',
  numdni         VARCHAR(8)    NOT NULL DEFAULT '',
  numruc         VARCHAR(11)   NOT NULL DEFAULT '',
  razonsocial    VARCHAR(200)  NOT NULL DEFAULT '',
  subtotal       DECIMAL(16,6) NOT NULL DEFAULT 0,
  impuesto       DECIMAL(16,6) NOT NULL DEFAULT 0,
  total          DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_user_genera VARCHAR(10)   NOT NULL DEFAULT '',
  fec_generacion DATE          NOT NULL DEFAULT '1900-01-01',
  serrecibo      VARCHAR(4)    NOT NULL DEFAULT '',
  numrecibo      VARCHAR(8)    NOT NULL DEFAULT '',
  PRIMARY KEY (id_documento),
  KEY ctb_doctrib_recibe_cab_persona (id_persona)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Cancelled older vouchers ("I") and egress vouchers ("E"), one row each: the records keep their
-- own columns, and a row here is what makes a second cancellation refusable. Keyed by kind too:
-- the two kinds draw their ids from counters of their own (CJA11, CJA13), which meet.
CREATE TABLE IF NOT EXISTS ctb_doctrib_anulado (
  id_documento VARCHAR(10) NOT NULL,
  tipo         VARCHAR(1)  NOT NULL DEFAULT 'I',
  fecanulacion DATETIME    NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id_documento, tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
