-- Electricity and water readings per stall and period, and table rentals. A tariff carries the
-- places of a concept's value; amounts carry six (a reading is priced as tariff x consumption).
CREATE TABLE IF NOT EXISTS gen_consumo_electrico (
  id_registro    VARCHAR(10)   NOT NULL,
  id_puesto      VARCHAR(5)    NOT NULL,
  cambio_medidor INT           NOT NULL DEFAULT 0,
  id_periodo     VARCHAR(6)    NOT NULL,
  med_anterior   DECIMAL(12,2) NOT NULL DEFAULT 0,
  medida         DECIMAL(12,2) NOT NULL DEFAULT 0,
  fec_medida     DATE          NOT NULL DEFAULT '1900-01-01',
  id_userreg     VARCHAR(10)   NOT NULL DEFAULT '',
  id_detrec      VARCHAR(10)   NOT NULL DEFAULT '',
  monto_tarif    DECIMAL(12,4) NOT NULL DEFAULT 0,
  calc_consumo   DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_facturar DECIMAL(16,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_registro),
  UNIQUE KEY gen_consumo_electrico_periodo (id_puesto, id_periodo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_consumo_agua (
  id_registro    VARCHAR(10)   NOT NULL,
  id_puesto      VARCHAR(5)    NOT NULL,
  cambio_medidor INT           NOT NULL DEFAULT 0,
  id_periodo     VARCHAR(6)    NOT NULL,
  med_anterior   DECIMAL(12,2) NOT NULL DEFAULT 0,
  medida         DECIMAL(12,2) NOT NULL DEFAULT 0,
  fec_medida     DATE          NOT NULL DEFAULT '1900-01-01',
  id_userreg     VARCHAR(10)   NOT NULL DEFAULT '',
  id_detrec      VARCHAR(10)   NOT NULL DEFAULT '',
  monto_tarif    DECIMAL(12,4) NOT NULL DEFAULT 0,
  calc_consumo   DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_facturar DECIMAL(16,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_registro),
  UNIQUE KEY gen_consumo_agua_periodo (id_puesto, id_periodo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_consumo_alquiler_mesas (
  id_registro   VARCHAR(10)   NOT NULL,
  id_puesto     VARCHAR(5)    NOT NULL,
  num_mesas     INT           NOT NULL DEFAULT 0,
  desde         DATE          NOT NULL DEFAULT '1900-01-01',
  hasta         DATE          NOT NULL DEFAULT '1900-01-01',
  numdias       INT           NOT NULL DEFAULT 0,
  monto_calculo DECIMAL(16,6) NOT NULL DEFAULT 0,
  id_perfactura VARCHAR(6)    NOT NULL DEFAULT '',
  id_recibo     VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  KEY gen_consumo_alquiler_mesas_periodo (id_puesto, id_perfactura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
