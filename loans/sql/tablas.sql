-- Loans and economic aid: the loan requests, the aid requests and the instalments both share.
-- States: crd_prestamo "R" registered, "P" paid out, "X" rejected; crd_prestamo_cronograma "S"
-- instalment of a loan request (no due date until payout), "C" of an approved aid request, "G" its
-- collection order raised; aux_registro_auxilio "S" requested, "D" approved and paid out, "R" rejected.
CREATE TABLE IF NOT EXISTS crd_prestamo (
  id_solicitud     VARCHAR(10)   NOT NULL,
  -- "A" capital-injection loan, "M" health assistance.
  tipo             CHAR(1)       NOT NULL DEFAULT 'A',
  fecsolicitud     DATE          NOT NULL DEFAULT '1900-01-01',
  id_solicitante   VARCHAR(8)    NOT NULL DEFAULT '',
  id_garante       VARCHAR(8)    NOT NULL DEFAULT '',
  monto_solicitado DECIMAL(16,6) NOT NULL DEFAULT 0,
  -- "D" daily, "M" monthly, "T" one payment; empty for health assistance.
  forma_pago       VARCHAR(1)    NOT NULL DEFAULT '',
  numpagos         INT           NOT NULL DEFAULT 0,
  estado           CHAR(1)       NOT NULL DEFAULT 'R',
  id_prestamo      VARCHAR(10)   NOT NULL DEFAULT '',
  fecha_1_pago     DATE          NOT NULL DEFAULT '1900-01-01',
  id_docdesembolso VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_solicitud),
  KEY crd_prestamo_solicitante (id_solicitante),
  KEY crd_prestamo_estado (estado, fecsolicitud)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS crd_prestamo_cronograma (
  id_registro  VARCHAR(10)   NOT NULL,
  -- A loan request's or an aid request's id_solicitud.
  id_solicitud VARCHAR(10)   NOT NULL DEFAULT '',
  -- "01" to "99", then "100" to "360" (daily plans): order by value, not by text.
  numpago      VARCHAR(3)    NOT NULL DEFAULT '',
  fecha_pago   DATE          NOT NULL DEFAULT '1900-01-01',
  capital      DECIMAL(16,6) NOT NULL DEFAULT 0,
  interes      DECIMAL(16,6) NOT NULL DEFAULT 0,
  total        DECIMAL(16,6) NOT NULL DEFAULT 0,
  iddetocobro  VARCHAR(10)   NOT NULL DEFAULT '',
  estado       CHAR(1)       NOT NULL DEFAULT 'S',
  PRIMARY KEY (id_registro),
  KEY crd_prestamo_cronograma_solicitud (id_solicitud, numpago),
  KEY crd_prestamo_cronograma_vence (estado, fecha_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS aux_registro_auxilio (
  id_solicitud      VARCHAR(10)   NOT NULL,
  fecsolictud       DATE          NOT NULL DEFAULT '1900-01-01',
  -- The aid type (ope_confauxecon.id_tipo): "A" capital injection, "S" health, "M" death.
  tipo_solicitud    VARCHAR(3)    NOT NULL DEFAULT '',
  id_solicitante    VARCHAR(8)    NOT NULL DEFAULT '',
  id_garante        VARCHAR(8)    NOT NULL DEFAULT '',
  monto_solicitado  DECIMAL(16,6) NOT NULL DEFAULT 0,
  fondo_solicitante DECIMAL(16,6) NOT NULL DEFAULT 0,
  fondo_garante     DECIMAL(16,6) NOT NULL DEFAULT 0,
  fecha_aprobacion  DATE          NOT NULL DEFAULT '1900-01-01',
  aprobador         VARCHAR(4)    NOT NULL DEFAULT '',
  id_socio_pdte     VARCHAR(8)    NOT NULL DEFAULT '',
  fec_desembolso    DATE          NOT NULL DEFAULT '1900-01-01',
  monto_desembolo   DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_caja           VARCHAR(3)    NOT NULL DEFAULT '',
  id_orden          VARCHAR(10)   NOT NULL DEFAULT '',
  id_cabdocegreso   VARCHAR(10)   NOT NULL DEFAULT '',
  estado            CHAR(1)       NOT NULL DEFAULT 'S',
  PRIMARY KEY (id_solicitud),
  KEY aux_registro_auxilio_solicitante (id_solicitante),
  KEY aux_registro_auxilio_estado (estado, fecsolictud)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- Aid types. gen_orden 1: approval raises one collection order for the whole amount; 0: an
-- instalment schedule. The insert and update procedures carry the first twelve columns only.
CREATE TABLE IF NOT EXISTS ope_confauxecon (
  id_tipo            VARCHAR(3)    NOT NULL,
  descripcion        VARCHAR(100)  NOT NULL DEFAULT '',
  monto_minimo       DECIMAL(16,6) NOT NULL DEFAULT 0,
  monto_maximo       DECIMAL(16,6) NOT NULL DEFAULT 0,
  devolucion         INT           NOT NULL DEFAULT 0,
  interes_mensual    DECIMAL(16,6) NOT NULL DEFAULT 0,
  num_min_cuota      INT           NOT NULL DEFAULT 0,
  num_max_cuota      INT           NOT NULL DEFAULT 0,
  dias_cuota01       INT           NOT NULL DEFAULT 0,
  id_concepto_egreso VARCHAR(4)    NOT NULL DEFAULT '',
  id_concepto_cobro  VARCHAR(4)    NOT NULL DEFAULT '',
  comite             CHAR(1)       NOT NULL DEFAULT 'C',
  gen_orden          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
