-- Daily summaries of sales receipts: one header per summary; its documents name it in
-- ctb_docemitidos_cab.id_resumencomp. estado: 0 registered, 1 sent with the answer unknown,
-- 2 accepted, 3 rejected (its documents released).
CREATE TABLE IF NOT EXISTS dalu_resumendiario_cab (
  id_resumen      VARCHAR(10) NOT NULL,
  codigo_resumen  VARCHAR(15) NOT NULL DEFAULT '',
  fec_genera      DATE        NOT NULL DEFAULT '1900-01-01',
  hor_genera      VARCHAR(5)  NOT NULL DEFAULT '',
  iduser_genera   VARCHAR(10) NOT NULL DEFAULT '',
  fec_envio       DATE        NOT NULL DEFAULT '1900-01-01',
  hor_envio       VARCHAR(5)  NOT NULL DEFAULT '',
  iduser_envia    VARCHAR(10) NOT NULL DEFAULT '',
  estado          INT         NOT NULL DEFAULT 0,
  resp_sunat      VARCHAR(40) NOT NULL DEFAULT '',
  -- A code once drawn is never drawn again (empty codes do not count).
  codigo_unico    VARCHAR(15) AS (NULLIF(codigo_resumen, '')) PERSISTENT INVISIBLE,
  PRIMARY KEY (id_resumen),
  UNIQUE KEY dalu_resumendiario_cab_codigo (codigo_unico),
  KEY dalu_resumendiario_cab_fecha (fec_genera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
