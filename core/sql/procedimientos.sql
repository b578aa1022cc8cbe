-- Core procedures: table structure, identifiers, correlatives, parameters, procedure lookup.
DELIMITER $$

-- One row per column of a table, in column order; "*" marks the primary-key columns.
DROP PROCEDURE IF EXISTS prg_estrucura_tabla $$
CREATE PROCEDURE prg_estrucura_tabla(IN p_bdatos VARCHAR(64), IN p_tabla VARCHAR(64))
BEGIN
  SELECT c.COLUMN_NAME AS columna,
         c.DATA_TYPE AS tipo_dato,
         IF(c.COLUMN_KEY = 'PRI', '*', '') AS indice,
         IFNULL(CAST(IF(c.DATA_TYPE IN ('char', 'varchar'), c.CHARACTER_MAXIMUM_LENGTH, NULL) AS CHAR), '')
           AS ancho_caracter,
         IFNULL(CAST(IF(c.DATA_TYPE = 'decimal', c.NUMERIC_PRECISION, NULL) AS CHAR), '') AS ancho_numerico,
         IFNULL(CAST(IF(c.DATA_TYPE = 'decimal', c.NUMERIC_SCALE, NULL) AS CHAR), '') AS decimales
    FROM information_schema.COLUMNS c
   WHERE c.TABLE_SCHEMA = IF(IFNULL(TRIM(p_bdatos), '') = '', DATABASE(), TRIM(p_bdatos))
     AND c.TABLE_NAME = TRIM(p_tabla)
   ORDER BY c.ORDINAL_POSITION;
END $$

-- Advances an identifier counter and returns it with its prefix and width, in one statement,
-- so that two workstations never receive the same value.
DROP PROCEDURE IF EXISTS prg_generar_indice $$
CREATE PROCEDURE prg_generar_indice(IN p_codigo VARCHAR(5))
BEGIN
  UPDATE prg_tablas SET Valor_Indice = LAST_INSERT_ID(Valor_Indice + 1) WHERE Id_Tabla = p_codigo;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de identificador desconocido';
  END IF;
  SELECT pre_indice, LAST_INSERT_ID() AS valor_indice, ancho_indice
    FROM prg_tablas WHERE Id_Tabla = p_codigo;
END $$

-- Next correlative of an order series.
DROP PROCEDURE IF EXISTS prg_genera_correlativo_recibo $$
CREATE PROCEDURE prg_genera_correlativo_recibo(IN p_id_serie VARCHAR(3))
BEGIN
  UPDATE gen_series_recibos SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = p_id_serie;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de recibos desconocida';
  END IF;
  SELECT LAST_INSERT_ID() AS correlativo;
END $$

-- Next correlative of a tax-document series.
DROP PROCEDURE IF EXISTS ctb_generar_correlativo_documento $$
CREATE PROCEDURE ctb_generar_correlativo_documento(IN p_id_serie VARCHAR(3))
BEGIN
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = p_id_serie;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de documentos desconocida';
  END IF;
  SELECT LAST_INSERT_ID() AS correlativo;
END $$

-- The last number of an order or document series moves only by drawing the next one (one step
-- up, as the two procedures above do): the series editors write back the number they loaded,
-- which may be behind the orders or documents saved meanwhile, and that would give two of them
-- the same number. Other changes of the row go through.
DROP FUNCTION IF EXISTS prg_correlativo_escrito $$
CREATE FUNCTION prg_correlativo_escrito(p_anterior INT, p_nuevo INT) RETURNS INT DETERMINISTIC
RETURN IF(p_nuevo = p_anterior + 1, p_nuevo, p_anterior) $$

DROP TRIGGER IF EXISTS gen_series_recibos_bu $$
CREATE TRIGGER gen_series_recibos_bu BEFORE UPDATE ON gen_series_recibos FOR EACH ROW
SET NEW.correlativo = prg_correlativo_escrito(OLD.correlativo, NEW.correlativo) $$

DROP TRIGGER IF EXISTS ctb_serie_doc_bu $$
CREATE TRIGGER ctb_serie_doc_bu BEFORE UPDATE ON ctb_serie_doc FOR EACH ROW
SET NEW.correlativo = prg_correlativo_escrito(OLD.correlativo, NEW.correlativo) $$

DROP PROCEDURE IF EXISTS prg_parametros_listado $$
CREATE PROCEDURE prg_parametros_listado()
BEGIN
  SELECT id_parametro, titulo_parametro, valor_parametro, tipo_dato, grupo
    FROM prg_parametros ORDER BY id_parametro;
END $$

-- 1 when a stored procedure of that name exists in this database (names compared case-blind).
DROP PROCEDURE IF EXISTS prg_obtener_existencia_procedimiento_almacenado $$
CREATE PROCEDURE prg_obtener_existencia_procedimiento_almacenado(IN p_nombre VARCHAR(64))
BEGIN
  SELECT IF(COUNT(*) > 0, 1, 0) AS existe
    FROM information_schema.ROUTINES
   WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_TYPE = 'PROCEDURE'
     AND LOWER(ROUTINE_NAME) = LOWER(TRIM(p_nombre));
END $$

DELIMITER ;
