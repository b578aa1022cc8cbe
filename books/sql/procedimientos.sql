DELIMITER $$

-- Records the next version of a register file: the documents of p_documentos (a JSON array of
-- document ids, in tick order) under the next version of p_nombre_file, in one transaction.
-- Serialised per file name; a document already in a version of the register refuses the whole
-- version. Answers the version recorded (with no documents, the one that would have been).
DROP PROCEDURE IF EXISTS ctb_registrar_version_regcomven $$
CREATE PROCEDURE ctb_registrar_version_regcomven(IN p_registro CHAR(1), IN p_id_periodo VARCHAR(6),
                                                 IN p_nombre_file VARCHAR(40), IN p_documentos LONGTEXT,
                                                 IN p_fecgenera DATE, IN p_horgenera VARCHAR(5),
                                                 IN p_id_equipo VARCHAR(30), IN p_user_genera VARCHAR(10))
BEGIN
  DECLARE v_nombre VARCHAR(40) DEFAULT TRIM(p_nombre_file);
  DECLARE v_version INT;
  DECLARE v_cantidad INT;
  DECLARE v_ultimo BIGINT;
  DECLARE v_primero BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_desde INT DEFAULT 1;
  DECLARE v_hasta INT;
  DECLARE v_cabeza VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF p_registro IS NULL OR p_registro NOT IN ('C', 'V') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Registro de compras o ventas desconocido';
  END IF;
  IF v_nombre = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe indicar el nombre del archivo del registro';
  END IF;
  IF p_documentos IS NULL OR p_documentos = '' THEN
    SET p_documentos = '[]';
  END IF;
  IF JSON_VALID(p_documentos) = 0 OR JSON_TYPE(p_documentos) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista de documentos no válida';
  END IF;

  START TRANSACTION;
  -- The file name's row, locked until the end: the next generation of this file waits here.
  INSERT INTO ctb_regcomven_archivo (nombre_file) VALUES (v_nombre)
    ON DUPLICATE KEY UPDATE nombre_file = VALUES(nombre_file);
  -- Read after the lock: what the previous generation of this file committed is seen.
  SELECT IFNULL(MAX(version), 0) + 1 INTO v_version FROM ctb_regcomven WHERE nombre_file = v_nombre;
  SELECT COUNT(DISTINCT j.id) INTO v_cantidad
    FROM JSON_TABLE(p_documentos, '$[*]' COLUMNS (id VARCHAR(10) PATH '$')) j
   WHERE TRIM(j.id) <> '';
  IF EXISTS (SELECT 1
               FROM JSON_TABLE(p_documentos, '$[*]' COLUMNS (id VARCHAR(10) PATH '$')) j
               JOIN ctb_regcomven g ON g.id_documento = TRIM(j.id) AND g.registro = p_registro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este documento ya ha sido registrado en una version anterior del archivo';
  END IF;
  IF v_cantidad > 0 THEN
    CALL gen_nuevos_indices('CTB09', v_cantidad, v_ultimo, v_prefijo, v_ancho);
    SET v_primero = v_ultimo - v_cantidad + 1;
    -- One statement per count of digits of the block (a row's identifier is its head + number).
    WHILE v_desde <= v_cantidad DO
      SET v_hasta = LEAST(v_cantidad, CAST(REPEAT('9', CHAR_LENGTH(v_primero + v_desde - 1)) AS SIGNED) - v_primero + 1);
      SET v_cabeza = gen_formato_cabeza(v_prefijo, v_ancho, v_primero + v_desde - 1);
      INSERT INTO ctb_regcomven (id_registro, id_documento, registro, id_periodo, nombre_file, version, fecgenera,
                                 horgenera, id_equipo, user_genera)
      SELECT CONCAT(v_cabeza, v_primero + d.orden - 1), d.id, p_registro, p_id_periodo, v_nombre, v_version,
             p_fecgenera, p_horgenera, p_id_equipo, p_user_genera
        FROM (SELECT t.id, ROW_NUMBER() OVER (ORDER BY MIN(t.n)) AS orden
                FROM (SELECT TRIM(j.id) AS id, j.n
                        FROM JSON_TABLE(p_documentos, '$[*]' COLUMNS (n FOR ORDINALITY, id VARCHAR(10) PATH '$')) j
                       WHERE TRIM(j.id) <> '') t
               GROUP BY t.id) d
       WHERE d.orden BETWEEN v_desde AND v_hasta
       ORDER BY d.orden;
      SET v_desde = v_hasta + 1;
    END WHILE;
  END IF;
  COMMIT;
  SELECT v_version AS version;
END $$

-- The tax number and name of the document the correction shows: the payable ("C") or the issued
-- document ("V") of that id; no row when there is none.
DROP PROCEDURE IF EXISTS ctb_documento_ruc $$
CREATE PROCEDURE ctb_documento_ruc(IN p_registro CHAR(1), IN p_id_documento VARCHAR(10))
BEGIN
  IF p_registro = 'C' THEN
    SELECT numruc, razsocial FROM ctb_docxpagar WHERE id_documento = p_id_documento;
  ELSE
    SELECT numruc, razsocial FROM ctb_docemitidos_cab WHERE id_documento = p_id_documento;
  END IF;
END $$

-- Stores the tax number of one document, nothing else: the correction dialog of the register
-- screens wrote the whole header back as it read it, undoing what another workstation changed
-- meanwhile. p_registro "C" names a payable (the purchase register's documents), "V" an issued
-- document; the two counters share no prefix, so an id may name one of each.
DROP PROCEDURE IF EXISTS ctb_actualizar_ruc_documento $$
CREATE PROCEDURE ctb_actualizar_ruc_documento(IN p_registro CHAR(1), IN p_id_documento VARCHAR(10),
                                              IN p_numruc VARCHAR(11))
BEGIN
  IF TRIM(IFNULL(p_numruc, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'DEbe de Registrar un RUC';
  END IF;
  IF p_registro = 'C' THEN
    IF NOT EXISTS (SELECT 1 FROM ctb_docxpagar WHERE id_documento = p_id_documento) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento';
    END IF;
    UPDATE ctb_docxpagar SET numruc = TRIM(p_numruc) WHERE id_documento = p_id_documento;
  ELSEIF p_registro = 'V' THEN
    IF NOT EXISTS (SELECT 1 FROM ctb_docemitidos_cab WHERE id_documento = p_id_documento) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento';
    END IF;
    UPDATE ctb_docemitidos_cab SET numruc = TRIM(p_numruc) WHERE id_documento = p_id_documento;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Registro de compras o ventas desconocido';
  END IF;
END $$

-- The years that have journal lines, oldest first (the statements' year lists).
DROP PROCEDURE IF EXISTS ctb_anios_asientos $$
CREATE PROCEDURE ctb_anios_asientos()
BEGIN
  SELECT DISTINCT LEFT(id_periodo, 4) AS anio FROM ctb_asientos WHERE id_periodo <> '' ORDER BY anio;
END $$

DELIMITER ;
