-- Rental contracts and their monthly schedule.
CREATE TABLE IF NOT EXISTS gen_contratos_cabecera (
  id_contrato     VARCHAR(10)   NOT NULL,
  id_persona      VARCHAR(8)    NOT NULL DEFAULT '',
  direc_persona   VARCHAR(240)  NOT NULL DEFAULT '',
  id_puesto       VARCHAR(5)    NOT NULL DEFAULT '',
  uso_local       VARCHAR(240)  NOT NULL DEFAULT '',
  fec_inicio      DATE          NOT NULL DEFAULT '1900-01-01',
  fec_fin         DATE          NOT NULL DEFAULT '1900-01-01',
  monto_mensual   DECIMAL(12,2) NOT NULL DEFAULT 0,
  monto_garantia  DECIMAL(12,2) NOT NULL DEFAULT 0,
  estado          INT           NOT NULL DEFAULT 1,
  id_asignacion   VARCHAR(10)   NOT NULL DEFAULT '',
  fec_gencontrato DATE          NOT NULL DEFAULT '1900-01-01',
  tipo_contrato   CHAR(1)       NOT NULL DEFAULT 'N',
  devolv_garantia INT           NOT NULL DEFAULT 1,
  ajuste_garantia DECIMAL(12,2) NOT NULL DEFAULT 0,
  cod_contrato    VARCHAR(9)    NOT NULL DEFAULT '',
  PRIMARY KEY (id_contrato)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS gen_contratos_detalle (
  id_registro  VARCHAR(10)   NOT NULL,
  id_contrato  VARCHAR(10)   NOT NULL,
  nummes       INT           NOT NULL DEFAULT 1,
  fec_inicio   DATE          NOT NULL DEFAULT '1900-01-01',
  fec_fin      DATE          NOT NULL DEFAULT '1900-01-01',
  fec_emitir   DATE          NOT NULL DEFAULT '1900-01-01',
  monto        DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_cabrecibo VARCHAR(10)   NOT NULL DEFAULT '',
  id_detrecibo VARCHAR(10)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_registro),
  UNIQUE KEY gen_contratos_detalle_mes (id_contrato, nummes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The holder's, the stall's and the active contracts; the months still unbilled by due day (the
-- start-of-day rent job).
ALTER TABLE gen_contratos_cabecera
  ADD KEY IF NOT EXISTS gen_contratos_cabecera_persona (id_persona),
  ADD KEY IF NOT EXISTS gen_contratos_cabecera_puesto (id_puesto, estado),
  ADD KEY IF NOT EXISTS gen_contratos_cabecera_estado (estado, fec_fin);
ALTER TABLE gen_contratos_detalle
  ADD KEY IF NOT EXISTS gen_contratos_detalle_vence (id_cabrecibo, fec_emitir);
