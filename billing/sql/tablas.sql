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
  PRIMARY KEY (id_concepto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS cja_seteo_conceptos (
  id_registro VARCHAR(10)   NOT NULL,
  id_concepto VARCHAR(4)    NOT NULL,
  fec_inicio  DATE          NOT NULL DEFAULT '1900-01-01',
  fec_fin     DATE          NOT NULL DEFAULT '1900-01-01',
  monto       DECIMAL(12,4) NOT NULL DEFAULT 0,
  estado      INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_registro),
  KEY cja_seteo_conceptos_vigente (id_concepto, estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
