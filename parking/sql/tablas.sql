-- Parking: the day sheets with their lines, the vehicle register and its types (the live model),
-- and the older registrations with their own vehicle types.
CREATE TABLE IF NOT EXISTS chc_tipoautos (
  id_tipo     VARCHAR(3)    NOT NULL,
  descripcion VARCHAR(60)   NOT NULL DEFAULT '',
  tarif_noct  DECIMAL(12,2) NOT NULL DEFAULT 0,
  tarif_diur  DECIMAL(12,2) NOT NULL DEFAULT 0,
  estado      INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS chc_vehiculos (
  placa  VARCHAR(6)   NOT NULL,
  tipo   VARCHAR(3)   NOT NULL DEFAULT '',
  color  VARCHAR(30)  NOT NULL DEFAULT '',
  chofer VARCHAR(120) NOT NULL DEFAULT '',
  fpago  CHAR(2)      NOT NULL DEFAULT 'CT',
  estado INT          NOT NULL DEFAULT 1,
  PRIMARY KEY (placa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- A day sheet; estado 1 open, 2 closed.
CREATE TABLE IF NOT EXISTS chc_cochera_cabecera (
  id_plantilla   VARCHAR(8) NOT NULL,
  fecha          DATE       NOT NULL DEFAULT '1900-01-01',
  id_responsable VARCHAR(8) NOT NULL DEFAULT '',
  estado         INT        NOT NULL DEFAULT 1,
  PRIMARY KEY (id_plantilla)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- One vehicle on one shift of a sheet; idbusca (plate, yyyymmdd, shift) is unique over all sheets.
CREATE TABLE IF NOT EXISTS chc_cochera_detalle (
  id_regitro     VARCHAR(10)   NOT NULL,
  id_plantilla   VARCHAR(8)    NOT NULL DEFAULT '',
  placa          VARCHAR(6)    NOT NULL DEFAULT '',
  importe        DECIMAL(12,2) NOT NULL DEFAULT 0,
  tipo_estadia   CHAR(1)       NOT NULL DEFAULT 'N',
  forma_pago     CHAR(2)       NOT NULL DEFAULT 'CT',
  id_comprobante VARCHAR(10)   NOT NULL DEFAULT '0000000000',
  id_userreg     VARCHAR(10)   NOT NULL DEFAULT '',
  fecregistro    DATE          NOT NULL DEFAULT '1900-01-01',
  horregistro    VARCHAR(5)    NOT NULL DEFAULT '',
  fecha          DATE          NOT NULL DEFAULT '1900-01-01',
  idbusca        VARCHAR(15)   NOT NULL DEFAULT '',
  PRIMARY KEY (id_regitro),
  KEY chc_cochera_detalle_plantilla (id_plantilla),
  KEY chc_cochera_detalle_placa (placa),
  KEY chc_cochera_detalle_facturar (forma_pago, id_comprobante, fecha),
  UNIQUE KEY chc_cochera_detalle_busca (idbusca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- The older model: vehicle types (estado 1 in use) and registrations, tipo "D" day sheet, "P" by period.
CREATE TABLE IF NOT EXISTS proc_tipovehiculos (
  id_tipo     VARCHAR(3)    NOT NULL,
  descripcion VARCHAR(60)   NOT NULL DEFAULT '',
  tarif_noct  DECIMAL(12,2) NOT NULL DEFAULT 0,
  tarif_diur  DECIMAL(12,2) NOT NULL DEFAULT 0,
  estado      INT           NOT NULL DEFAULT 1,
  PRIMARY KEY (id_tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE IF NOT EXISTS proc_registro_cochera (
  id_registro    VARCHAR(10)   NOT NULL,
  numplantilla   VARCHAR(8)    NOT NULL DEFAULT '',
  fecha          DATE          NOT NULL DEFAULT '1900-01-01',
  placa          VARCHAR(6)    NOT NULL DEFAULT '',
  turno          CHAR(1)       NOT NULL DEFAULT 'N',
  id_tipo        VARCHAR(3)    NOT NULL DEFAULT '',
  color          VARCHAR(30)   NOT NULL DEFAULT '',
  chofer         VARCHAR(120)  NOT NULL DEFAULT '',
  fpago          CHAR(2)       NOT NULL DEFAULT 'CT',
  importe        DECIMAL(12,2) NOT NULL DEFAULT 0,
  responsable    VARCHAR(8)    NOT NULL DEFAULT 'XXXXXXXX',
  id_comprobante VARCHAR(10)   NOT NULL DEFAULT '0000000000',
  tipo           CHAR(1)       NOT NULL DEFAULT 'D',
  PRIMARY KEY (id_registro),
  KEY proc_registro_cochera_plantilla (numplantilla),
  KEY proc_registro_cochera_placa (placa, fecha),
  KEY proc_registro_cochera_fecha (fecha),
  KEY proc_registro_cochera_facturar (fpago, id_comprobante)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
