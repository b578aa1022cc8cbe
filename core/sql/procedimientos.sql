-- Core procedures: table structure, identifiers, correlatives, parameters, procedure lookup.
DELIMITER $$

-- One row per column of a table, in column order; "*" marks the primary-key columns. A generated
-- column is the server's own: no record carries or writes it.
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
     AND c.IS_GENERATED = 'NEVER'
   ORDER BY c.ORDINAL_POSITION;
END $$

-- The one identifier drawer: advances a code's counter in one statement (two workstations never
-- receive the same value) and gives the identifier, the prefix followed by the counter padded with
-- zeros to the code's width. A counter that has outgrown the width keeps all its digits: cutting
-- them would repeat identifiers. Server-side operations call it directly; the program through
-- prg_generar_indice.
-- An identifier: the prefix and the number padded with zeros to the code's width; a number that
-- has outgrown the width keeps all its digits. Also used by procedures that draw a block.
DROP FUNCTION IF EXISTS gen_formato_indice $$
CREATE FUNCTION gen_formato_indice(p_prefijo VARCHAR(5), p_ancho INT, p_valor BIGINT) RETURNS VARCHAR(30) DETERMINISTIC
RETURN CONCAT(p_prefijo, LPAD(p_valor, GREATEST(p_ancho - CHAR_LENGTH(p_prefijo), CHAR_LENGTH(p_valor)), '0')) $$

-- What gen_formato_indice puts before the number, the same for every value written with as many
-- characters as p_valor: such a value v is formatted CONCAT(gen_formato_cabeza(p, w, p_valor), v).
-- A writer of many consecutive identifiers takes it once per digit count instead of calling the
-- formatter per row (a function call per row costs about a second on 100,000 rows).
DROP FUNCTION IF EXISTS gen_formato_cabeza $$
CREATE FUNCTION gen_formato_cabeza(p_prefijo VARCHAR(5), p_ancho INT, p_valor BIGINT) RETURNS VARCHAR(30) DETERMINISTIC
RETURN LEFT(gen_formato_indice(p_prefijo, p_ancho, p_valor),
            CHAR_LENGTH(gen_formato_indice(p_prefijo, p_ancho, p_valor)) - CHAR_LENGTH(p_valor)) $$

DROP PROCEDURE IF EXISTS gen_nuevo_indice $$
CREATE PROCEDURE gen_nuevo_indice(IN p_codigo VARCHAR(5), OUT p_id VARCHAR(30))
BEGIN
  DECLARE v_valor BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  CALL gen_nuevos_indices(p_codigo, 1, v_valor, v_prefijo, v_ancho);
  SET p_id = gen_formato_indice(v_prefijo, v_ancho, v_valor);
END $$

-- A block of p_cantidad identifiers of a code in one draw, for a writer of several rows at once:
-- the counter values p_ultimo - p_cantidad + 1 .. p_ultimo, each formatted with
-- gen_formato_indice(p_prefijo, p_ancho, value).
DROP PROCEDURE IF EXISTS gen_nuevos_indices $$
CREATE PROCEDURE gen_nuevos_indices(IN p_codigo VARCHAR(5), IN p_cantidad INT, OUT p_ultimo BIGINT,
                                    OUT p_prefijo VARCHAR(5), OUT p_ancho INT)
BEGIN
  IF p_cantidad < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cantidad de identificadores no válida';
  END IF;
  UPDATE prg_tablas SET Valor_Indice = LAST_INSERT_ID(Valor_Indice + p_cantidad) WHERE Id_Tabla = p_codigo;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de identificador desconocido';
  END IF;
  SET p_ultimo = LAST_INSERT_ID();
  SELECT REPLACE(IFNULL(pre_indice, ''), ' ', ''), ancho_indice INTO p_prefijo, p_ancho
    FROM prg_tablas WHERE Id_Tabla = p_codigo;
END $$

-- The drawer for the program: the counter's parts and, in `indice`, the identifier itself.
DROP PROCEDURE IF EXISTS prg_generar_indice $$
CREATE PROCEDURE prg_generar_indice(IN p_codigo VARCHAR(5))
BEGIN
  DECLARE v_id VARCHAR(30);
  CALL gen_nuevo_indice(p_codigo, v_id);
  SELECT pre_indice, LAST_INSERT_ID() AS valor_indice, ancho_indice, v_id AS indice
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
-- up, as the two procedures above do). Any other change of it is refused: the number a series
-- editor loaded may be behind the orders or documents saved meanwhile, and writing it back would
-- give two of them the same number. The editors' own update procedures below leave the number
-- alone, so an edit of the other columns goes through.
DROP FUNCTION IF EXISTS prg_correlativo_escrito $$
DROP PROCEDURE IF EXISTS prg_verificar_correlativo $$
-- A procedure that draws a block of numbers in one step (the assembly fine run) first records
-- the block in prg_bloque_correlativo, inside its own transaction, and removes it afterwards.
CREATE PROCEDURE prg_verificar_correlativo(IN p_tabla VARCHAR(30), IN p_id_serie VARCHAR(3), IN p_anterior INT,
                                           IN p_nuevo INT)
BEGIN
  IF p_nuevo <> p_anterior AND p_nuevo <> p_anterior + 1
     AND NOT EXISTS (SELECT 1 FROM prg_bloque_correlativo
                      WHERE tabla = p_tabla AND id_serie = p_id_serie AND desde = p_anterior + 1 AND hasta = p_nuevo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El correlativo de la serie solo avanza al emitir un documento';
  END IF;
END $$

DROP TRIGGER IF EXISTS gen_series_recibos_bu $$
CREATE TRIGGER gen_series_recibos_bu BEFORE UPDATE ON gen_series_recibos FOR EACH ROW
CALL prg_verificar_correlativo('gen_series_recibos', OLD.id_serie, OLD.correlativo, NEW.correlativo) $$

DROP TRIGGER IF EXISTS ctb_serie_doc_bu $$
CREATE TRIGGER ctb_serie_doc_bu BEFORE UPDATE ON ctb_serie_doc FOR EACH ROW
CALL prg_verificar_correlativo('ctb_serie_doc', OLD.id_serie, OLD.correlativo, NEW.correlativo) $$

-- The series editors pass every column, the number as they loaded it; their update writes the
-- others (the generator leaves these two as written).
DROP PROCEDURE IF EXISTS genseriesrecibos_Modificar $$
CREATE PROCEDURE genseriesrecibos_Modificar(IN pidserie VARCHAR(3), IN pserie VARCHAR(4), IN pcorrelativo INT,
                                            IN ptipo CHAR(1), IN pestado INT)
BEGIN
  UPDATE gen_series_recibos SET serie = pserie, tipo = ptipo, estado = pestado WHERE id_serie = pidserie;
END $$

DROP PROCEDURE IF EXISTS ctbseriedoc_Modificar $$
CREATE PROCEDURE ctbseriedoc_Modificar(IN pidserie VARCHAR(3), IN piddocumento VARCHAR(3), IN pserie VARCHAR(4),
                                       IN pcorrelativo INT, IN pactivo INT)
BEGIN
  UPDATE ctb_serie_doc SET id_documento = piddocumento, serie = pserie, activo = pactivo WHERE id_serie = pidserie;
END $$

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
