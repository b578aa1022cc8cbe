-- One row per register file name that has recorded versions: recording a version locks it, so
-- two generations of one register and period follow each other instead of drawing one version.
CREATE TABLE IF NOT EXISTS ctb_regcomven_archivo (
  nombre_file VARCHAR(40) NOT NULL,
  PRIMARY KEY (nombre_file)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
