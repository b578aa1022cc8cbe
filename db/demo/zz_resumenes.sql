-- Loaded after zz_documentos.sql. Sales receipts of today and the three days before, issued
-- through the program's one-call issue in the cashier's open session, and daily summaries in each
-- state through the summary's own server steps: three days ago sent and still without an answer,
-- two days ago accepted, yesterday's first summary rejected and its receipts registered again in
-- a second one waiting to be sent; today's receipts are still free for a new summary.

DELIMITER $$

BEGIN NOT ATOMIC
  DECLARE v_control VARCHAR(10);
  DECLARE v_hoy VARCHAR(10) DEFAULT DATE_FORMAT(CURDATE(), '%Y-%m-%d');
  DECLARE v_dia VARCHAR(10);
  DECLARE v_k INT DEFAULT 0;
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_persona VARCHAR(11);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_nombre VARCHAR(200);
  DECLARE v_monto DECIMAL(14,2);
  DECLARE v_ids LONGTEXT;
  DECLARE v_id VARCHAR(10);
  DECLARE v_concepto VARCHAR(400);

  SELECT id_control INTO v_control FROM cja_control_caja
   WHERE id_fondo = '004' AND estado = 1 AND id_usuario = 'US002' AND fecha_apertura = CURDATE();
  SELECT id_serie, serie INTO v_serie_id, v_serie FROM ctb_serie_doc
   WHERE id_documento = '002' AND activo = 1 ORDER BY id_serie LIMIT 1;

  SELECT desc_larga INTO v_concepto FROM cja_conceptos WHERE id_concepto = '0028';
  -- Three receipts for each day, to members without RUC, of a concept outside any order.
  WHILE v_k < 12 DO
    SET v_dia = DATE_FORMAT(CURDATE() - INTERVAL (3 - v_k DIV 3) DAY, '%Y-%m-%d');
    SET v_monto = 20 + 5 * v_k;
    SELECT p.id_persona, IFNULL(p.numdni, ''), gen_apenom(p.apepat, p.apemat, p.nombres)
      INTO v_persona, v_dni, v_nombre
      FROM gen_personas p WHERE p.socio = 1 AND p.numruc = '' ORDER BY p.id_persona LIMIT 1 OFFSET v_k;
    CALL docemi_procesar_cadena(CONCAT(
      'C|', CONCAT_WS('|', '', 'I', '002', v_serie_id, v_serie, '', v_dia, v_persona, v_dni, '', v_nombre, '0.00',
                      v_monto, '0.00', '0.00', v_monto, '0.00', '0.00', '0.00', 0, 0, '', '', '', '', '1900-01-01',
                      'US002', 1, '', '', v_dia, '1900-01-01', 'CT0', v_dia, v_monto, '0.00', '', '',
                      'DERECHO DE TRAMITE', '1900-01-01', '1900-01-01', '1900-01-01', '0000000000', '0000000000', '',
                      '0.00', '0.00', ''), '|', CHAR(13),
      'D|', CONCAT_WS('|', '', '', 'XXXXXXXXXX', '0028', v_concepto, '', '0.00', '0.00', '0.00', v_monto,
                      v_monto, '004', 1, v_hoy, 0, '', v_control), '|', CHAR(13)));
    SET v_k = v_k + 1;
  END WHILE;

  -- Three days ago: sent, its status still being processed.
  SELECT JSON_ARRAYAGG(id_documento) INTO v_ids FROM ctb_docemitidos_cab
   WHERE id_doctrib = '002' AND fec_emision = CURDATE() - INTERVAL 3 DAY;
  CALL dalu_registrar_resumen(CURDATE() - INTERVAL 3 DAY, '18:20', 'US002', v_ids);
  SELECT MAX(id_resumen) INTO v_id FROM dalu_resumendiario_cab;
  CALL dalu_resumen_enviando(v_id, CURDATE() - INTERVAL 2 DAY, '08:05', 'US002');
  CALL dalu_resumen_estado(v_id, 'T', '1766020000001', CURDATE() - INTERVAL 2 DAY);

  -- Two days ago: sent and accepted, its receipts marked sent.
  SELECT JSON_ARRAYAGG(id_documento) INTO v_ids FROM ctb_docemitidos_cab
   WHERE id_doctrib = '002' AND fec_emision = CURDATE() - INTERVAL 2 DAY;
  CALL dalu_registrar_resumen(CURDATE() - INTERVAL 2 DAY, '18:40', 'US002', v_ids);
  SELECT MAX(id_resumen) INTO v_id FROM dalu_resumendiario_cab;
  CALL dalu_resumen_enviando(v_id, CURDATE() - INTERVAL 1 DAY, '08:15', 'US002');
  START TRANSACTION;
  CALL dalu_resumen_estado(v_id, 'T', '1766020000002', CURDATE() - INTERVAL 1 DAY);
  CALL dalu_resumen_estado(v_id, 'A', '', CURDATE() - INTERVAL 1 DAY);
  COMMIT;

  -- Yesterday: a first summary rejected (its receipts released), then registered again.
  SELECT JSON_ARRAYAGG(id_documento) INTO v_ids FROM ctb_docemitidos_cab
   WHERE id_doctrib = '002' AND fec_emision = CURDATE() - INTERVAL 1 DAY;
  CALL dalu_registrar_resumen(CURDATE() - INTERVAL 1 DAY, '19:05', 'US002', v_ids);
  SELECT MAX(id_resumen) INTO v_id FROM dalu_resumendiario_cab;
  CALL dalu_resumen_enviando(v_id, CURDATE(), '08:20', 'US002');
  START TRANSACTION;
  CALL dalu_resumen_estado(v_id, 'T', '1766020000003', CURDATE());
  CALL dalu_resumen_estado(v_id, 'R', '', CURDATE());
  COMMIT;
  CALL dalu_registrar_resumen(CURDATE() - INTERVAL 1 DAY, '08:40', 'US002', v_ids);
END $$

DELIMITER ;
