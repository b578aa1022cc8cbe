-- Document series (their correlatives are drawn by ctb_generar_correlativo_documento).
CREATE TABLE IF NOT EXISTS ctb_serie_doc (
  id_serie     VARCHAR(3) NOT NULL,
  id_documento VARCHAR(3) NOT NULL DEFAULT '',
  serie        VARCHAR(4) NOT NULL DEFAULT '',
  correlativo  INT        NOT NULL DEFAULT 0,
  activo       INT        NOT NULL DEFAULT 1,
  PRIMARY KEY (id_serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
