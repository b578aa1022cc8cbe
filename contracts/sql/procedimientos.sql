-- Rental contracts: the month layout, the registration in one call and the maintenance
-- operations of the Contratos data service. The record-level procedures of both contract tables
-- are generated.
DELIMITER $$

-- The start of a contract's month that lies p_k calendar months after the start's: the start's
-- day of that month, or the 1st of the next when the month lacks the day (start days 29 to 31).
-- Kept the same as datos::meses_contrato.
DROP FUNCTION IF EXISTS cont_inicio_mes $$
CREATE FUNCTION cont_inicio_mes(p_inicio DATE, p_k INT) RETURNS DATE DETERMINISTIC
BEGIN
  DECLARE v_primero DATE DEFAULT DATE_ADD(DATE_SUB(p_inicio, INTERVAL DAY(p_inicio) - 1 DAY), INTERVAL p_k MONTH);
  RETURN IF(DAY(p_inicio) <= DAY(LAST_DAY(v_primero)), DATE_ADD(v_primero, INTERVAL DAY(p_inicio) - 1 DAY),
            DATE_ADD(v_primero, INTERVAL 1 MONTH));
END $$

-- Lays out a contract's months inside the caller's transaction, unbilled, each of p_monto: every
-- month start on or before p_fin gets a whole month ending the day before the next starts; month
-- 1 is due on its start, later months three days before theirs. Draws its GEN10 ids in one block;
-- gives month 1's id (empty when the term has no month).
DROP PROCEDURE IF EXISTS cont_meses_contrato $$
CREATE PROCEDURE cont_meses_contrato(IN p_id_contrato VARCHAR(10), IN p_inicio DATE, IN p_fin DATE,
                                     IN p_monto DECIMAL(12,2), OUT p_id_mes1 VARCHAR(10))
BEGIN
  DECLARE v_n, v_k, v_ancho INT DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_desde, v_siguiente DATE;
  SET p_id_mes1 = '';
  IF p_inicio IS NULL OR p_fin IS NULL OR p_fin < p_inicio THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Error de fecha de Inicio y fin';
  END IF;
  SET v_desde = p_inicio;
  WHILE v_desde <= p_fin DO
    SET v_n = v_n + 1, v_desde = cont_inicio_mes(p_inicio, v_n);
  END WHILE;
  CALL gen_nuevos_indices('GEN10', v_n, v_ultimo, v_prefijo, v_ancho);
  SET v_desde = p_inicio;
  WHILE v_k < v_n DO
    SET v_k = v_k + 1, v_siguiente = cont_inicio_mes(p_inicio, v_k);
    INSERT INTO gen_contratos_detalle (id_registro, id_contrato, nummes, fec_inicio, fec_fin, fec_emitir, monto,
                                       id_cabrecibo, id_detrecibo)
      VALUES (gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + v_k), p_id_contrato, v_k, v_desde,
              DATE_SUB(v_siguiente, INTERVAL 1 DAY), IF(v_k = 1, v_desde, DATE_SUB(v_desde, INTERVAL 3 DAY)),
              p_monto, '', '');
    SET v_desde = v_siguiente;
  END WHILE;
  SET p_id_mes1 = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + 1);
END $$

-- A new contract in one transaction: the header (GEN09, its code from the signing year), the
-- stall's assignment "A" named in id_asignacion, the months, and the opening order on the series
-- of cja18 with a guarantee line (cja03, also of 0.00) and the first month's line (cja04) linked
-- both ways with month 1. A stall no longer free (let since the screen listed it) answers ok "0"
-- with nothing written. One row: ok, idcontrato, orden (series-number).
-- Locks in the money paths' order: the stall and its assignments, then the series, then the
-- identifiers in ascending code order (CJA04, CJA05, GEN06, GEN09, GEN10).
DROP PROCEDURE IF EXISTS gen_registrar_contrato $$
CREATE PROCEDURE gen_registrar_contrato(IN p_id_persona VARCHAR(8), IN p_direccion VARCHAR(240),
                                        IN p_id_puesto VARCHAR(5), IN p_usolocal VARCHAR(240), IN p_fecinicio DATE,
                                        IN p_fecfin DATE, IN p_monto_mensual DECIMAL(16,6),
                                        IN p_monto_garantia DECIMAL(16,6), IN p_estado INT, IN p_fec_generacion DATE,
                                        IN p_tipo_contrato CHAR(1), IN p_devol_garantia INT,
                                        IN p_ajuste_garantia DECIMAL(16,6), IN p_id_user VARCHAR(10))
BEGIN
  DECLARE v_persona VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_persona, ''));
  DECLARE v_puesto VARCHAR(5) DEFAULT TRIM(IFNULL(p_id_puesto, ''));
  DECLARE v_renta DECIMAL(12,2) DEFAULT gen_centimos(IFNULL(p_monto_mensual, 0));
  DECLARE v_garantia DECIMAL(12,2) DEFAULT gen_centimos(IFNULL(p_monto_garantia, 0));
  DECLARE v_activo, v_ocupado, v_correl, v_ancho05 INT;
  DECLARE v_ultimo05 BIGINT;
  DECLARE v_prefijo05 VARCHAR(5);
  DECLARE v_codinterno VARCHAR(20);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_id_serie VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_cab, v_det_gar, v_det_mes, v_asig, v_contrato, v_mes1 VARCHAR(30);
  DECLARE v_mes1_inicio DATE;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_persona = '' OR NOT EXISTS (SELECT 1 FROM gen_personas WHERE id_persona = v_persona) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione persona';
  END IF;
  IF v_puesto = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Puesto';
  END IF;
  IF p_fecinicio IS NULL OR p_fecfin IS NULL OR p_fecinicio <= '1900-01-01' OR p_fecfin < p_fecinicio THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Error de fecha de Inicio y fin';
  END IF;
  IF v_renta <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese Merced Conductiva';
  END IF;
  IF v_garantia < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto de la garantía no puede ser negativo';
  END IF;
  SET v_id_serie = TRIM(IFNULL(gen_parametro('cja18'), ''));
  IF v_id_serie = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha definido la serie de las órdenes de cobro (cja18)';
  END IF;
  SELECT numdni, numruc INTO v_dni, v_ruc FROM gen_personas WHERE id_persona = v_persona;

  START TRANSACTION;
  SELECT estado, codinterno INTO v_activo, v_codinterno FROM gen_puestos WHERE id_puesto = v_puesto FOR UPDATE;
  -- A locking read: it sees an assignment committed after this transaction began.
  SELECT COUNT(*) INTO v_ocupado FROM gen_socio_puesto WHERE id_puesto = v_puesto AND estado = 1 FOR UPDATE;
  IF IFNULL(v_activo, 0) <> 1 OR v_ocupado > 0 THEN
    ROLLBACK;
    SELECT '0' AS ok, '' AS idcontrato, '' AS orden;
  ELSE
    CALL cja_siguiente_numero_serie(v_id_serie, v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    CALL gen_nuevos_indices('CJA05', 2, v_ultimo05, v_prefijo05, v_ancho05);
    SET v_det_gar = gen_formato_indice(v_prefijo05, v_ancho05, v_ultimo05 - 1);
    SET v_det_mes = gen_formato_indice(v_prefijo05, v_ancho05, v_ultimo05);
    CALL gen_nuevo_indice('GEN06', v_asig);
    CALL gen_nuevo_indice('GEN09', v_contrato);

    INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, direc_persona, id_puesto, uso_local, fec_inicio,
                                        fec_fin, monto_mensual, monto_garantia, estado, id_asignacion,
                                        fec_gencontrato, tipo_contrato, devolv_garantia, ajuste_garantia,
                                        cod_contrato)
      VALUES (v_contrato, v_persona, TRIM(IFNULL(p_direccion, '')), v_puesto, TRIM(IFNULL(p_usolocal, '')),
              p_fecinicio, p_fecfin, v_renta, v_garantia, IFNULL(p_estado, 1), v_asig, p_fec_generacion,
              IFNULL(NULLIF(TRIM(p_tipo_contrato), ''), 'N'), IFNULL(p_devol_garantia, 1),
              gen_centimos(IFNULL(p_ajuste_garantia, 0)),
              CONCAT(LPAD(YEAR(p_fec_generacion), 4, '0'), '-', SUBSTRING(v_contrato, 7, 4)));
    INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_recingreso, id_movcaja,
                                  fec_baja, id_userreg, alqmesas, estado)
      VALUES (v_asig, p_fecinicio, 'A', v_persona, v_puesto, '', '', '1900-01-01', TRIM(IFNULL(p_id_user, '')), 0, 1);
    CALL cont_meses_contrato(v_contrato, p_fecinicio, p_fecfin, v_renta, v_mes1);
    SELECT fec_inicio INTO v_mes1_inicio FROM gen_contratos_detalle WHERE id_registro = v_mes1;

    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa)
      VALUES (v_cab, 'I', v_id_serie, v_serie, LPAD(v_correl, 8, '0'), p_fec_generacion, v_persona, IFNULL(v_dni, ''),
              IFNULL(v_ruc, ''), DATE_FORMAT(p_fec_generacion, '%Y%m'), v_renta + v_garantia, v_renta + v_garantia,
              v_puesto,
              CONCAT('ORDEN DE COBRO POR GENERACIÓN DE NUEVO CONTRATO DE ALQUILER DEL PUESTO: ', IFNULL(v_codinterno, '')));
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                                id_contrato, id_detcontrato)
      VALUES (v_det_gar, v_cab, gen_parametro('cja03'), v_garantia, v_garantia, DATE_FORMAT(p_fec_generacion, '%Y%m'),
              TRIM(IFNULL(p_id_user, '')), v_contrato, ''),
             (v_det_mes, v_cab, gen_parametro('cja04'), v_renta, v_renta, DATE_FORMAT(v_mes1_inicio, '%Y%m'),
              TRIM(IFNULL(p_id_user, '')), v_contrato, v_mes1);
    UPDATE gen_contratos_detalle SET id_cabrecibo = v_cab, id_detrecibo = v_det_mes WHERE id_registro = v_mes1;
    COMMIT;
    SELECT '1' AS ok, v_contrato AS idcontrato, CONCAT(v_serie, '-', LPAD(v_correl, 8, '0')) AS orden;
  END IF;
END $$

-- Maintenance: the months of every contract that has none yet (a contract with months is left
-- as it is, so a second run adds nothing), in one transaction.
DROP PROCEDURE IF EXISTS cont_generar_meses_faltantes $$
CREATE PROCEDURE cont_generar_meses_faltantes()
BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_contrato VARCHAR(10);
  DECLARE v_inicio, v_termino DATE;
  DECLARE v_monto DECIMAL(12,2);
  DECLARE v_mes1 VARCHAR(30);
  DECLARE c CURSOR FOR
    SELECT k.id_contrato, k.fec_inicio, k.fec_fin, k.monto_mensual FROM gen_contratos_cabecera k
     WHERE k.fec_fin >= k.fec_inicio
       AND NOT EXISTS (SELECT 1 FROM gen_contratos_detalle d WHERE d.id_contrato = k.id_contrato)
     ORDER BY k.id_contrato FOR UPDATE;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  OPEN c;
  leer: LOOP
    FETCH c INTO v_contrato, v_inicio, v_termino, v_monto;
    IF v_fin = 1 THEN LEAVE leer; END IF;
    CALL cont_meses_contrato(v_contrato, v_inicio, v_termino, v_monto, v_mes1);
  END LOOP;
  CLOSE c;
  COMMIT;
END $$

-- Maintenance: an assignment "A" for every active contract whose stall no one holds (a holder
-- who holds it already, or a stall another person holds, is left alone: the stall triggers would
-- refuse the second), in one transaction; the contract's id_asignacion is not written.
DROP PROCEDURE IF EXISTS cont_asignar_puestos_faltantes $$
CREATE PROCEDURE cont_asignar_puestos_faltantes()
BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_persona VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_firma DATE;
  DECLARE v_asig VARCHAR(30);
  DECLARE c CURSOR FOR
    SELECT k.id_persona, k.id_puesto, MIN(k.fec_gencontrato) FROM gen_contratos_cabecera k
     WHERE k.estado = 1
       AND NOT EXISTS (SELECT 1 FROM gen_socio_puesto s WHERE s.id_puesto = k.id_puesto AND s.estado = 1)
     GROUP BY k.id_puesto, k.id_persona ORDER BY k.id_puesto;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  OPEN c;
  leer: LOOP
    FETCH c INTO v_persona, v_puesto, v_firma;
    IF v_fin = 1 THEN LEAVE leer; END IF;
    -- Two active contracts of different holders on one stall: the first listed takes it.
    IF NOT EXISTS (SELECT 1 FROM gen_socio_puesto WHERE id_puesto = v_puesto AND estado = 1) THEN
      CALL gen_nuevo_indice('GEN06', v_asig);
      INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_recingreso, id_movcaja,
                                    fec_baja, id_userreg, alqmesas, estado)
        VALUES (v_asig, v_firma, 'A', v_persona, v_puesto, '', '', '1900-01-01', 'US002', 0, 1);
    END IF;
  END LOOP;
  CLOSE c;
  COMMIT;
END $$

-- ---------------------------------------------------------------- start-of-day rent orders

-- The months due for billing: unbilled, due on or before the server's day, earliest first.
DROP PROCEDURE IF EXISTS cont_verificar_meses_vencidos $$
CREATE PROCEDURE cont_verificar_meses_vencidos()
BEGIN
  SELECT d.id_registro, d.id_contrato, d.fec_inicio, d.fec_fin, d.monto, k.id_persona, IFNULL(p.numdni, '') AS numdni,
         IFNULL(p.numruc, '') AS numruc, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS apenom_titular,
         k.id_puesto, IFNULL(u.codinterno, '') AS desc_puesto
    FROM gen_contratos_detalle d
    JOIN gen_contratos_cabecera k ON k.id_contrato = d.id_contrato
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
   WHERE d.id_cabrecibo = '' AND d.id_detrecibo = '' AND d.fec_emitir <= CURDATE()
   ORDER BY d.fec_inicio, d.id_registro;
END $$

-- One due month billed in one transaction: an order dated the month's first day (due seven days
-- later, period of that day, the rent concept) with one line naming contract and month, and the
-- month marked. A month found billed (another workstation's start) gives p_facturado 0 and draws
-- no number. Locks in the money paths' order: the contract, its month, then the series and
-- CJA04, CJA05. cont_facturar_mes answers it as a row; cont_facturar_meses runs it per month.
DROP PROCEDURE IF EXISTS cont_facturar_mes_paso $$
CREATE PROCEDURE cont_facturar_mes_paso(IN p_id_registro VARCHAR(10), IN p_id_serie VARCHAR(3),
                                        IN p_id_concepto VARCHAR(4), IN p_id_usuario VARCHAR(10),
                                        OUT p_facturado INT)
BEGIN
  DECLARE v_contrato, v_persona VARCHAR(10);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_inicio, v_fin DATE;
  DECLARE v_monto DECIMAL(12,2);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_nombre VARCHAR(160);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det VARCHAR(30);
  DECLARE v_mes VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_registro, ''));
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_inicio = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF TRIM(IFNULL(p_id_serie, '')) = '' OR TRIM(IFNULL(p_id_concepto, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falta la serie de las órdenes (cja18) o el concepto de alquiler (cja04)';
  END IF;
  SELECT id_contrato INTO v_contrato FROM gen_contratos_detalle WHERE id_registro = v_mes;
  START TRANSACTION;
  SELECT id_persona, id_puesto INTO v_persona, v_puesto FROM gen_contratos_cabecera WHERE id_contrato = v_contrato
     FOR UPDATE;
  SET v_inicio = NULL;
  SELECT fec_inicio, fec_fin, gen_centimos(monto) INTO v_inicio, v_fin, v_monto
    FROM gen_contratos_detalle
   WHERE id_registro = v_mes AND id_contrato = v_contrato AND id_cabrecibo = '' AND id_detrecibo = '' FOR UPDATE;
  IF v_inicio IS NULL OR v_persona IS NULL THEN
    COMMIT;
    SET p_facturado = 0;
  ELSE
    SELECT numdni, numruc, gen_apenom(apepat, apemat, nombres) INTO v_dni, v_ruc, v_nombre
      FROM gen_personas WHERE id_persona = v_persona;
    CALL cja_siguiente_numero_serie(TRIM(p_id_serie), v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      VALUES (v_cab, 'I', TRIM(p_id_serie), TRIM(v_serie), LPAD(v_correl, 8, '0'), v_inicio, v_persona,
              IFNULL(v_dni, ''), IFNULL(v_ruc, ''), DATE_FORMAT(v_inicio, '%Y%m'), v_monto, v_monto, v_puesto,
              CONCAT('RECIBO ALQUIER DEL ', DATE_FORMAT(v_inicio, '%d/%m/%Y'), ' AL ', DATE_FORMAT(v_fin, '%d/%m/%Y'),
                     ' CONTRATO: ', TRIM(v_contrato)),
              IFNULL(v_nombre, ''), ' ', DATE_ADD(v_inicio, INTERVAL 7 DAY), 0);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      VALUES (v_det, v_cab, TRIM(p_id_concepto), v_monto, v_monto, '', DATE_FORMAT(v_inicio, '%Y%m'),
              TRIM(IFNULL(p_id_usuario, '')), '', '', '', v_contrato, v_mes, '', '', '', v_inicio);
    UPDATE gen_contratos_detalle SET id_cabrecibo = v_cab, id_detrecibo = v_det
     WHERE id_registro = v_mes AND id_cabrecibo = '' AND id_detrecibo = '';
    IF ROW_COUNT() <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del contrato ya está facturado en una orden de cobro';
    END IF;
    COMMIT;
    SET p_facturado = 1;
  END IF;
END $$

DROP PROCEDURE IF EXISTS cont_facturar_mes $$
CREATE PROCEDURE cont_facturar_mes(IN p_id_registro VARCHAR(10), IN p_id_serie VARCHAR(3), IN p_id_concepto VARCHAR(4),
                                   IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_facturado INT DEFAULT 0;
  CALL cont_facturar_mes_paso(p_id_registro, p_id_serie, p_id_concepto, p_id_usuario, v_facturado);
  SELECT v_facturado AS facturado;
END $$

-- The due months of p_meses (a JSON array of month ids, in billing order) billed in one call, each
-- by cont_facturar_mes_paso in its own transaction: a block of months costs one round trip, not
-- one each. The first month that fails ends the block: those before it keep their orders and
-- marks, it and those after stay unbilled. A deadlocked month is tried again, three times in all
-- (the block answers its failure instead of signalling it, so the gateway would not repeat it).
-- Answers `procesados` (months before the failure, billed or found billed), `facturados` and
-- `mensaje` (the failure's text, '' when none).
DROP PROCEDURE IF EXISTS cont_facturar_meses $$
CREATE PROCEDURE cont_facturar_meses(IN p_meses LONGTEXT, IN p_id_serie VARCHAR(3), IN p_id_concepto VARCHAR(4),
                                     IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_mes VARCHAR(30);
  DECLARE v_fin, v_hecho, v_procesados, v_facturados, v_intento, v_codigo INT DEFAULT 0;
  DECLARE v_mensaje VARCHAR(512) DEFAULT '';
  DECLARE c CURSOR FOR
    SELECT TRIM(IFNULL(j.id, '')) FROM JSON_TABLE(p_meses, '$[*]' COLUMNS (n FOR ORDINALITY, id VARCHAR(30) PATH '$')) j
     ORDER BY j.n;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  IF JSON_VALID(p_meses) IS NOT TRUE OR JSON_TYPE(p_meses) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los meses a facturar no tienen la forma esperada';
  END IF;
  OPEN c;
  meses: LOOP
    SET v_fin = 0;
    FETCH c INTO v_mes;
    IF v_fin = 1 THEN LEAVE meses; END IF;
    SET v_intento = 0;
    intento: LOOP
      SET v_intento = v_intento + 1, v_codigo = 0, v_mensaje = '', v_hecho = 0;
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION GET DIAGNOSTICS CONDITION 1 v_codigo = MYSQL_ERRNO, v_mensaje = MESSAGE_TEXT;
        CALL cont_facturar_mes_paso(v_mes, p_id_serie, p_id_concepto, p_id_usuario, v_hecho);
      END;
      IF v_codigo <> 1213 OR v_intento >= 3 THEN LEAVE intento; END IF;
    END LOOP;
    IF v_codigo <> 0 THEN
      SET v_mensaje = IF(IFNULL(v_mensaje, '') = '', CONCAT('Error ', v_codigo, ' del servidor'), v_mensaje);
      LEAVE meses;
    END IF;
    SET v_procesados = v_procesados + 1, v_facturados = v_facturados + IFNULL(v_hecho, 0);
  END LOOP;
  CLOSE c;
  SELECT v_procesados AS procesados, v_facturados AS facturados, IFNULL(v_mensaje, '') AS mensaje;
END $$

-- Active contracts whose term has passed, awaiting termination: the code, the stall, the holder,
-- the end, the holder's open balance on income orders and the guarantee held (monto_garantia
-- while it is still to be refunded, 0.00 once a renewal took it over); then id_contrato.
DROP PROCEDURE IF EXISTS contr_vencidos_x_terminar $$
CREATE PROCEDURE contr_vencidos_x_terminar()
BEGIN
  SELECT k.cod_contrato AS contrato, IFNULL(u.codinterno, '') AS puesto,
         IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular, k.fec_fin,
         CAST(IFNULL(d.deuda, 0) AS DECIMAL(12,2)) AS deuda,
         CAST(IF(k.devolv_garantia = 1, k.monto_garantia, 0) AS DECIMAL(12,2)) AS garantia, k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN (SELECT c.id_persona, SUM(c.saldo) AS deuda FROM cja_recibo_cab c
                WHERE c.tipo_recibo = 'I' AND c.saldo > 0
                  AND c.id_persona IN (SELECT id_persona FROM gen_contratos_cabecera
                                        WHERE estado = 1 AND fec_fin < CURDATE())
                GROUP BY c.id_persona) d ON d.id_persona = k.id_persona
   WHERE k.estado = 1 AND k.fec_fin < CURDATE()
   ORDER BY k.fec_fin, k.cod_contrato;
END $$

-- ---------------------------------------------------------------- changes to a contract

-- The address and the use written into a contract, trimmed; every other column keeps what it
-- holds now (a rent or state changed meanwhile by another workstation stands).
DROP PROCEDURE IF EXISTS cont_modificar_datos_contrato $$
CREATE PROCEDURE cont_modificar_datos_contrato(IN p_id_contrato VARCHAR(10), IN p_direc_persona VARCHAR(240),
                                               IN p_uso_local VARCHAR(240))
BEGIN
  UPDATE gen_contratos_cabecera
     SET direc_persona = TRIM(IFNULL(p_direc_persona, '')), uso_local = TRIM(IFNULL(p_uso_local, ''))
   WHERE id_contrato = TRIM(IFNULL(p_id_contrato, ''));
  IF ROW_COUNT() < 1 AND NOT EXISTS (SELECT 1 FROM gen_contratos_cabecera WHERE id_contrato = TRIM(IFNULL(p_id_contrato, ''))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato no existe';
  END IF;
END $$

-- The amount of one month no order bills yet, in whole cents; a month billed meanwhile and an
-- amount below 0.00 are refused. Only the amount is written.
DROP PROCEDURE IF EXISTS cont_cambiar_monto_mes $$
CREATE PROCEDURE cont_cambiar_monto_mes(IN p_id_registro VARCHAR(10), IN p_monto DECIMAL(16,6))
BEGIN
  DECLARE v_mes VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_registro, ''));
  DECLARE v_cab VARCHAR(10);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_cab = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF p_monto IS NULL OR p_monto < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto a cobrar no puede ser negativo';
  END IF;
  START TRANSACTION;
  SET v_cab = NULL;
  SELECT id_cabrecibo INTO v_cab FROM gen_contratos_detalle WHERE id_registro = v_mes FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del contrato no existe';
  END IF;
  IF v_cab <> '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del contrato ya está facturado en una orden de cobro';
  END IF;
  UPDATE gen_contratos_detalle SET monto = gen_centimos(p_monto) WHERE id_registro = v_mes;
  COMMIT;
END $$

-- ---------------------------------------------------------------- registration on the workstation

-- The first step of a registration the workstation writes in its own transaction: the stall is
-- locked before any counter is drawn (the money paths' order), and refused when another person
-- holds it (let since the screen listed it); the holder's own further link is allowed, as the
-- assignment trigger allows it.
DROP PROCEDURE IF EXISTS cont_reservar_puesto $$
CREATE PROCEDURE cont_reservar_puesto(IN p_id_puesto VARCHAR(5), IN p_id_persona VARCHAR(8))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM gen_puestos WHERE id_puesto = TRIM(IFNULL(p_id_puesto, '')) AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no existe o no está activo';
  END IF;
  CALL gen_verificar_puesto_libre('', TRIM(p_id_puesto), TRIM(IFNULL(p_id_persona, '')));
END $$

-- ---------------------------------------------------------------- lease documents

-- The older lease text's data: the contract, its tenant and its stall; Meses counts the months
-- laid out, as text.
DROP PROCEDURE IF EXISTS cont_datos_contratro_archivo $$
CREATE PROCEDURE cont_datos_contratro_archivo(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT k.cod_contrato, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS Nombres_Arrenda,
         IFNULL(r.numdni, '') AS DniArrenda, k.direc_persona AS Direc_Persona, IFNULL(p.codinterno, '') AS Desc_Puesto,
         k.uso_local AS Uso_Local, k.monto_mensual AS Monto_Mensual, k.monto_garantia AS Monto_Garantia,
         CAST((SELECT COUNT(*) FROM gen_contratos_detalle d WHERE d.id_contrato = k.id_contrato) AS CHAR) AS Meses,
         k.fec_inicio AS Fec_Inicio, k.fec_fin AS Fec_Fin, IFNULL(p.numambientes, 0) AS NumAmbientes,
         IFNULL(e.descripcion, '') AS Est_Piso,
         CASE p.tipo_puerta WHEN 'ER' THEN 'PUERTA ENRROLABLE' WHEN 'MD' THEN 'PUERTA MADERA ABATIBLE' ELSE '' END AS Puerta,
         IFNULL(w.descripcion, '') AS Est_Pared, k.fec_gencontrato AS Fec_GenContrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas r ON r.id_persona = k.id_persona
    LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
    LEFT JOIN gen_estparedes w ON w.id_estado = p.id_estparedes
    LEFT JOIN gen_estpiso e ON e.id_estado = p.id_estpiso
   WHERE k.id_contrato = TRIM(IFNULL(p_id_contrato, ''));
END $$

-- ---------------------------------------------------------------- lists and queries

-- The active contracts: code, holder, stall, start, end, signing date; then id_contrato.
DROP PROCEDURE IF EXISTS gen_contratos_listado_activos $$
CREATE PROCEDURE gen_contratos_listado_activos()
BEGIN
  SELECT k.cod_contrato, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular,
         IFNULL(u.codinterno, '') AS desc_puesto, k.fec_inicio, k.fec_fin, k.fec_gencontrato, k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
   WHERE k.estado = 1
   ORDER BY k.cod_contrato, k.id_contrato;
END $$

-- Every contract, active or ended, with its holder.
DROP PROCEDURE IF EXISTS contratos_listado_contratos $$
CREATE PROCEDURE contratos_listado_contratos()
BEGIN
  SELECT k.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular_contrato, k.cod_contrato,
         k.fec_gencontrato, IFNULL(u.codinterno, '') AS desc_puesto, k.fec_inicio, k.fec_fin, k.monto_mensual,
         k.monto_garantia, k.tipo_contrato, IF(k.estado = 1, 'VIGENTE', 'TERMINADO') AS desc_estado, k.estado,
         k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
   ORDER BY titular_contrato, k.id_persona, k.fec_gencontrato DESC, k.id_contrato DESC;
END $$

-- A contract's months with the order that bills each (series-number, empty while unbilled).
DROP PROCEDURE IF EXISTS contratos_detalle_contratos $$
CREATE PROCEDURE contratos_detalle_contratos(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT d.nummes, d.fec_inicio, d.fec_fin, d.monto, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden,
         d.id_cabrecibo, d.id_detrecibo
    FROM gen_contratos_detalle d
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo AND d.id_cabrecibo <> ''
   WHERE d.id_contrato = TRIM(IFNULL(p_id_contrato, ''))
   ORDER BY d.nummes;
END $$

-- The vouchers that paid each order line (the current voucher model): the last payment day and
-- the last voucher's series-number.
DROP VIEW IF EXISTS cont_pagos_linea $$
CREATE VIEW cont_pagos_linea AS
  SELECT d.id_detorden, MAX(c.fec_emision) AS fcpago,
         SUBSTRING_INDEX(GROUP_CONCAT(CONCAT(c.serie, '-', c.correlativo) ORDER BY c.fec_emision, c.id_documento
                                      SEPARATOR ','), ',', -1) AS comprobante
    FROM ctb_docemitidos_det d
    JOIN ctb_docemitidos_cab c ON c.id_documento = d.id_documento
   WHERE d.id_detorden <> '' AND c.estado = 1
   GROUP BY d.id_detorden $$

-- One row per month with the contract's data: the billing order (empty while unbilled), the
-- open balance of the month's line (the month's amount while unbilled) and the day it was paid.
DROP PROCEDURE IF EXISTS cont_detalle_contrato $$
CREATE PROCEDURE cont_detalle_contrato(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT k.id_contrato, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS apenom_titular,
         IFNULL(p.numdni, '') AS dni_titular, IFNULL(p.numruc, '') AS ruc_titular, k.direc_persona AS direccion,
         IFNULL(u.codinterno, '') AS desc_puesto, k.monto_mensual AS monto_alquiler, k.monto_garantia,
         d.id_registro, d.nummes, d.fec_inicio, d.fec_fin, d.monto,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS recibo,
         CAST(IF(d.id_detrecibo = '', d.monto, IFNULL(l.saldo, 0)) AS DECIMAL(12,2)) AS saldo, g.fcpago,
         d.id_cabrecibo, d.id_detrecibo
    FROM gen_contratos_cabecera k
    JOIN gen_contratos_detalle d ON d.id_contrato = k.id_contrato
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo AND d.id_cabrecibo <> ''
    LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_detrecibo AND d.id_detrecibo <> ''
    LEFT JOIN cont_pagos_linea g ON g.id_detorden = d.id_detrecibo AND d.id_detrecibo <> ''
   WHERE k.id_contrato = TRIM(IFNULL(p_id_contrato, ''))
   ORDER BY d.nummes;
END $$

-- Every month of every contract with its state: "SIN ORDEN" unbilled, "PAGADO" nothing owed,
-- "VENCIDO" owed past the order's due day (its issue day when it has none), "POR VENCER" owed
-- and not yet due.
DROP PROCEDURE IF EXISTS cont_detalle_estado_contratos $$
CREATE PROCEDURE cont_detalle_estado_contratos()
BEGIN
  DECLARE v_hoy DATE DEFAULT CURDATE();
  SELECT k.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular, k.cod_contrato AS codcontrato,
         IFNULL(u.codinterno, '') AS desc_puesto, k.fec_inicio AS fecini_cont, k.fec_fin AS fecfin_cont,
         k.monto_garantia AS mgarantia, k.estado, k.id_contrato, d.nummes, d.fec_inicio, d.fec_fin, d.monto,
         CASE WHEN d.id_detrecibo = '' THEN 'SIN ORDEN'
              WHEN IFNULL(l.saldo, 0) <= 0 THEN 'PAGADO'
              WHEN IF(c.fvencimiento > '1900-01-01', c.fvencimiento, c.fecemision) < v_hoy THEN 'VENCIDO'
              ELSE 'POR VENCER' END AS estado_mes,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden_cobro,
         CAST(IF(d.id_detrecibo = '', 0, IFNULL(l.saldo, 0)) AS DECIMAL(12,2)) AS saldo,
         IFNULL(g.comprobante, '') AS compemitido
    FROM gen_contratos_cabecera k
    JOIN gen_contratos_detalle d ON d.id_contrato = k.id_contrato
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo AND d.id_cabrecibo <> ''
    LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_detrecibo AND d.id_detrecibo <> ''
    LEFT JOIN cont_pagos_linea g ON g.id_detorden = d.id_detrecibo AND d.id_detrecibo <> ''
   ORDER BY titular, k.id_persona, k.id_contrato DESC, d.nummes;
END $$

-- The persons who hold or held a contract, once each.
DROP PROCEDURE IF EXISTS cont_lista_contratantes $$
CREATE PROCEDURE cont_lista_contratantes()
BEGIN
  SELECT gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, p.id_persona, p.numdni, p.numruc
    FROM gen_personas p
   WHERE EXISTS (SELECT 1 FROM gen_contratos_cabecera k WHERE k.id_persona = p.id_persona)
   ORDER BY apenom, p.id_persona;
END $$

-- A person's contracts, newest first.
DROP PROCEDURE IF EXISTS cont_contratos_x_persona $$
CREATE PROCEDURE cont_contratos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT k.cod_contrato, IFNULL(u.codinterno, '') AS descpuesto, k.fec_inicio, k.fec_fin, k.monto_mensual,
         IF(k.estado = 1, 'VIGENTE', 'TERMINADO') AS desc_estado,
         IF(k.tipo_contrato = 'R', 'RENOVACION', 'NUEVO') AS desc_tipo, k.fec_gencontrato, k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
   WHERE k.id_persona = TRIM(IFNULL(p_id_persona, ''))
   ORDER BY k.fec_gencontrato DESC, k.id_contrato DESC;
END $$

-- ---------------------------------------------------------------- renewal

-- The persons and contracts that may be renewed: active contracts whose guarantee has not passed
-- to a renewal (devolv_garantia 1).
DROP PROCEDURE IF EXISTS gen_personas_renovar_contrato $$
CREATE PROCEDURE gen_personas_renovar_contrato()
BEGIN
  SELECT gen_apenom(p.apepat, p.apemat, p.nombres) AS persona, p.id_persona
    FROM gen_personas p
   WHERE EXISTS (SELECT 1 FROM gen_contratos_cabecera k
                  WHERE k.id_persona = p.id_persona AND k.estado = 1 AND k.devolv_garantia = 1)
   ORDER BY persona, p.id_persona;
END $$

DROP PROCEDURE IF EXISTS cont_personas_renovar_contrato $$
CREATE PROCEDURE cont_personas_renovar_contrato()
BEGIN
  CALL gen_personas_renovar_contrato();
END $$

DROP PROCEDURE IF EXISTS cont_contratos_x_persona_a_renovar $$
CREATE PROCEDURE cont_contratos_x_persona_a_renovar(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT k.id_contrato, k.cod_contrato, IFNULL(u.codinterno, '') AS desc_puesto, k.uso_local, k.monto_garantia,
         k.direc_persona, k.fec_fin, k.id_puesto, k.monto_mensual
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
   WHERE k.id_persona = TRIM(IFNULL(p_id_persona, '')) AND k.estado = 1 AND k.devolv_garantia = 1
   ORDER BY k.fec_fin, k.id_contrato;
END $$

DROP PROCEDURE IF EXISTS cont_contratos_x_renovar_x_persona $$
CREATE PROCEDURE cont_contratos_x_renovar_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  CALL cont_contratos_x_persona_a_renovar(p_id_persona);
END $$

DROP PROCEDURE IF EXISTS cont_contratos_x_renovar $$
CREATE PROCEDURE cont_contratos_x_renovar(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular, k.id_contrato, k.cod_contrato, k.fec_fin
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
   WHERE k.id_puesto = TRIM(IFNULL(p_id_puesto, '')) AND k.estado = 1 AND k.devolv_garantia = 1
   ORDER BY k.fec_fin, k.id_contrato;
END $$

-- A renewal in one transaction: the new header (type "R", the code from the signing year, the
-- adjustment new guarantee minus the one in custody), its assignment "A", its months, the
-- earlier contract's guarantee passed over (devolv_garantia 1 to 0, checked: a contract renewed
-- or ended meanwhile is refused) and the order of month 1 linked both ways with it.
-- p_modo "P" (by person): the series of cja18 with its own text, issued on the start, a rent
-- line and a guarantee line only for an increase. "S" (by stall): series S01 "ORCB", issued on the
-- signing day, the guarantee line first and for any adjustment, then the rent line.
-- One row: idcontrato, cod_contrato, id_orden, serie, correlativo.
-- Locks in the money paths' order: the earlier contract, the stall, then the series and the
-- identifiers in ascending code order (CJA04, CJA05, GEN06, GEN09, GEN10).
DROP PROCEDURE IF EXISTS cont_renovar_contrato $$
CREATE PROCEDURE cont_renovar_contrato(IN p_id_contrato VARCHAR(10), IN p_direccion VARCHAR(240),
                                       IN p_uso VARCHAR(240), IN p_inicio DATE, IN p_fin DATE, IN p_firma DATE,
                                       IN p_renta DECIMAL(16,6), IN p_garantia DECIMAL(16,6), IN p_id_user VARCHAR(10),
                                       IN p_modo CHAR(1))
BEGIN
  DECLARE v_anterior VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_contrato, ''));
  DECLARE v_modo CHAR(1) DEFAULT IF(TRIM(IFNULL(p_modo, '')) = 'S', 'S', 'P');
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_user, ''));
  DECLARE v_renta DECIMAL(12,2) DEFAULT gen_centimos(IFNULL(p_renta, 0));
  DECLARE v_garantia DECIMAL(12,2) DEFAULT gen_centimos(IFNULL(p_garantia, 0));
  DECLARE v_custodia, v_ajuste, v_total DECIMAL(12,2);
  DECLARE v_persona VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_estado, v_devolver, v_correl, v_ancho05 INT;
  DECLARE v_ultimo05 BIGINT;
  DECLARE v_prefijo05 VARCHAR(5);
  DECLARE v_codinterno VARCHAR(20);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_id_serie VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_emision DATE;
  DECLARE v_cab, v_det_gar, v_det_mes, v_asig, v_contrato, v_mes1, v_codigo VARCHAR(30);
  DECLARE v_con_garantia INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_persona = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF p_inicio IS NULL OR p_fin IS NULL OR p_inicio <= '1900-01-01' OR p_fin < p_inicio THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de fin no puede ser menor a la de inicio';
  END IF;
  IF v_renta <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese el Monto de Merced Conductiva';
  END IF;
  IF v_garantia < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto de la garantía no puede ser negativo';
  END IF;
  SET v_id_serie = IF(v_modo = 'S', 'S01', TRIM(IFNULL(gen_parametro('cja18'), '')));
  IF v_id_serie = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha definido la serie de las órdenes de cobro (cja18)';
  END IF;

  START TRANSACTION;
  SET v_persona = NULL;
  SELECT id_persona, id_puesto, estado, devolv_garantia, monto_garantia
    INTO v_persona, v_puesto, v_estado, v_devolver, v_custodia
    FROM gen_contratos_cabecera WHERE id_contrato = v_anterior FOR UPDATE;
  IF v_persona IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato a renovar no existe';
  END IF;
  IF v_estado <> 1 OR v_devolver <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato ya fue renovado o terminado: su garantía no puede pasar a otro contrato';
  END IF;
  SELECT codinterno INTO v_codinterno FROM gen_puestos WHERE id_puesto = v_puesto FOR UPDATE;
  SELECT numdni, numruc INTO v_dni, v_ruc FROM gen_personas WHERE id_persona = v_persona;
  SET v_ajuste = v_garantia - v_custodia;
  SET v_con_garantia = IF(v_modo = 'S' OR v_ajuste > 0, 1, 0);
  SET v_total = v_renta + IF(v_modo = 'S' OR v_ajuste > 0, v_ajuste, 0);
  SET v_emision = IF(v_modo = 'S', p_firma, p_inicio);

  CALL cja_siguiente_numero_serie(v_id_serie, v_serie, v_correl);
  IF v_modo = 'S' THEN SET v_serie = 'ORCB'; END IF;
  CALL gen_nuevo_indice('CJA04', v_cab);
  CALL gen_nuevos_indices('CJA05', 1 + v_con_garantia, v_ultimo05, v_prefijo05, v_ancho05);
  SET v_det_mes = gen_formato_indice(v_prefijo05, v_ancho05, v_ultimo05);
  SET v_det_gar = IF(v_con_garantia = 1, gen_formato_indice(v_prefijo05, v_ancho05, v_ultimo05 - 1), '');
  CALL gen_nuevo_indice('GEN06', v_asig);
  CALL gen_nuevo_indice('GEN09', v_contrato);
  SET v_codigo = CONCAT(LPAD(YEAR(p_firma), 4, '0'), '-', SUBSTRING(v_contrato, 7, 4));

  INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, direc_persona, id_puesto, uso_local, fec_inicio,
                                      fec_fin, monto_mensual, monto_garantia, estado, id_asignacion,
                                      fec_gencontrato, tipo_contrato, devolv_garantia, ajuste_garantia, cod_contrato)
    VALUES (v_contrato, v_persona, TRIM(IFNULL(p_direccion, '')), v_puesto, TRIM(IFNULL(p_uso, '')), p_inicio, p_fin,
            v_renta, v_garantia, 1, v_asig, p_firma, 'R', 1, v_ajuste, v_codigo);
  INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_recingreso, id_movcaja,
                                fec_baja, id_userreg, alqmesas, estado)
    VALUES (v_asig, p_inicio, 'A', v_persona, v_puesto, IF(v_modo = 'S', '', '0000000000'),
            IF(v_modo = 'S', '', '0000000000'), '1900-01-01', v_usuario, 0, 1);
  CALL cont_meses_contrato(v_contrato, p_inicio, p_fin, v_renta, v_mes1);
  UPDATE gen_contratos_cabecera SET devolv_garantia = 0
   WHERE id_contrato = v_anterior AND estado = 1 AND devolv_garantia = 1;
  IF ROW_COUNT() <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato ya fue renovado o terminado: su garantía no puede pasar a otro contrato';
  END IF;

  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
    VALUES (v_cab, 'I', v_id_serie, v_serie, LPAD(v_correl, 8, '0'), v_emision, v_persona, IFNULL(v_dni, ''),
            IFNULL(v_ruc, ''), DATE_FORMAT(v_emision, '%Y%m'), v_total, v_total, v_puesto,
            IF(v_modo = 'S',
               CONCAT('ORDEN DE COBRO POR GENERACIÓN DE RENOVACIÓN DE CONTRATO DE ALQUILER DEL PUESTO: ', IFNULL(v_codinterno, '')),
               CONCAT('ORDEN POR GENRACIÓN DEL CONTRATO: ', v_codigo)),
            '', '', '1900-01-01', 0);
  IF v_con_garantia = 1 THEN
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      VALUES (v_det_gar, v_cab, gen_parametro('cja03'), v_ajuste, v_ajuste, '', DATE_FORMAT(v_emision, '%Y%m'), v_usuario,
              '', '', '', v_contrato, IF(v_modo = 'S', '', v_mes1), '', '', '', '1900-01-01');
  END IF;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                              id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
    VALUES (v_det_mes, v_cab, gen_parametro('cja04'), v_renta, v_renta, '', DATE_FORMAT(v_emision, '%Y%m'), v_usuario,
            '', '', '', v_contrato, v_mes1, '', '', '', '1900-01-01');
  UPDATE gen_contratos_detalle SET id_cabrecibo = v_cab, id_detrecibo = v_det_mes WHERE id_registro = v_mes1;
  COMMIT;
  SELECT v_contrato AS idcontrato, v_codigo AS cod_contrato, v_cab AS id_orden, v_serie AS serie,
         LPAD(v_correl, 8, '0') AS correlativo;
END $$

-- ---------------------------------------------------------------- resolution and termination

-- Releases the contract's own stall assignment inside the caller's transaction: the one its
-- id_asignacion names; for an older contract without one, the holder's active rental rows of the
-- stall that no active contract names (a renewal's assignment stays with the renewal).
DROP PROCEDURE IF EXISTS cont_liberar_asignacion $$
CREATE PROCEDURE cont_liberar_asignacion(IN p_id_contrato VARCHAR(10))
BEGIN
  DECLARE v_asig VARCHAR(10);
  DECLARE v_persona VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  SELECT id_asignacion, id_persona, id_puesto INTO v_asig, v_persona, v_puesto
    FROM gen_contratos_cabecera WHERE id_contrato = p_id_contrato;
  IF TRIM(IFNULL(v_asig, '')) <> '' THEN
    UPDATE gen_socio_puesto SET estado = 0 WHERE id_registro = v_asig AND estado = 1;
  ELSE
    UPDATE gen_socio_puesto s SET s.estado = 0
     WHERE s.id_socio = v_persona AND s.id_puesto = v_puesto AND s.tipo = 'A' AND s.estado = 1
       AND NOT EXISTS (SELECT 1 FROM gen_contratos_cabecera k
                        WHERE k.estado = 1 AND k.id_asignacion = s.id_registro AND k.id_contrato <> p_id_contrato);
  END IF;
END $$

-- A resolution's server step, in one transaction, after its income orders were raised: the
-- contract ended on p_fecha (estado 1 to 0, refused when no longer active), the month p_id_mes
-- linked to the order line p_id_recdet with that line's amount while it is still unbilled (empty
-- p_id_mes: none), every month still unbilled deleted, and the contract's own assignment
-- released. Locks: the contract, then its month.
DROP PROCEDURE IF EXISTS cont_resolver_contrato $$
CREATE PROCEDURE cont_resolver_contrato(IN p_id_contrato VARCHAR(10), IN p_fecha DATE, IN p_id_mes VARCHAR(10),
                                        IN p_id_recdet VARCHAR(10))
BEGIN
  DECLARE v_contrato VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_contrato, ''));
  DECLARE v_mes VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_mes, ''));
  DECLARE v_det VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_recdet, ''));
  DECLARE v_estado INT;
  DECLARE v_inicio DATE;
  DECLARE v_cab VARCHAR(10);
  DECLARE v_monto DECIMAL(12,2);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_estado = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF p_fecha IS NULL OR p_fecha <= '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese la Fecha de Termino';
  END IF;
  START TRANSACTION;
  SET v_estado = NULL;
  SELECT estado, fec_inicio INTO v_estado, v_inicio FROM gen_contratos_cabecera WHERE id_contrato = v_contrato FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato ya esta terminado';
  END IF;
  IF p_fecha < v_inicio THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de termino no puede ser anterior al inicio del contrato';
  END IF;
  IF v_mes <> '' THEN
    SET v_estado = NULL;
    SELECT 1 INTO v_estado FROM gen_contratos_detalle
     WHERE id_registro = v_mes AND id_contrato = v_contrato AND id_cabrecibo = '' AND id_detrecibo = '' FOR UPDATE;
    IF v_estado IS NOT NULL THEN
      SET v_cab = NULL;
      SELECT id_cabecera, gen_centimos(monto) INTO v_cab, v_monto FROM cja_recibo_det WHERE id_registro = v_det;
      IF v_cab IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden del último mes no existe';
      END IF;
      UPDATE gen_contratos_detalle SET monto = v_monto, id_cabrecibo = v_cab, id_detrecibo = v_det
       WHERE id_registro = v_mes AND id_cabrecibo = '' AND id_detrecibo = '';
    END IF;
  END IF;
  DELETE FROM gen_contratos_detalle WHERE id_contrato = v_contrato AND id_cabrecibo = '' AND id_detrecibo = '';
  UPDATE gen_contratos_cabecera SET estado = 0, fec_fin = p_fecha WHERE id_contrato = v_contrato AND estado = 1;
  CALL cont_liberar_asignacion(v_contrato);
  COMMIT;
END $$

-- The months of an active contract to terminate, each with the contract's data: the guarantee
-- still held (0.00 once a renewal took it), the rent, and per month its balance (its amount while
-- unbilled) and order ("SIN ORDEN" while unbilled). No rows for a contract no longer active.
DROP PROCEDURE IF EXISTS contr_datos_terminar_contrato $$
CREATE PROCEDURE contr_datos_terminar_contrato(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT k.id_contrato, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS titular,
         IFNULL(u.codinterno, '') AS desc_puesto,
         CAST(IF(k.devolv_garantia = 1, k.monto_garantia, 0) AS DECIMAL(12,2)) AS garantia, k.monto_mensual AS merconduct,
         k.id_persona, d.id_registro, d.nummes, d.fec_inicio, d.fec_fin, d.monto,
         CAST(IF(d.id_detrecibo = '', d.monto, IFNULL(l.saldo, 0)) AS DECIMAL(12,2)) AS saldo,
         IF(d.id_cabrecibo = '', 'SIN ORDEN', IFNULL(CONCAT(c.serie, '-', c.correlativo), '')) AS ordcobro,
         k.fec_fin AS fecfin_contrato, k.id_puesto
    FROM gen_contratos_cabecera k
    JOIN gen_contratos_detalle d ON d.id_contrato = k.id_contrato
    LEFT JOIN gen_personas p ON p.id_persona = k.id_persona
    LEFT JOIN gen_puestos u ON u.id_puesto = k.id_puesto
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo AND d.id_cabrecibo <> ''
    LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_detrecibo AND d.id_detrecibo <> ''
   WHERE k.id_contrato = TRIM(IFNULL(p_id_contrato, '')) AND k.estado = 1
   ORDER BY d.nummes;
END $$

-- A termination in one transaction: the termination order (when a month is ticked or the
-- penalty applies) with the penalty line and one rent line per ticked month, each month linked
-- to its line; the guarantee refund (a fund named) as the egress voucher, its settled egress
-- order and line, the voucher line, and the fund lowered by a relative update; then the
-- contract ended (estado only), its unbilled months deleted and its own assignment released.
-- p_meses: the ticked month ids joined by ",". Refused, with nothing written, for a contract no
-- longer active, a ticked month billed meanwhile, a refund of a guarantee a renewal took, or a
-- penalty at term. One row: id_orden, id_egreso (empty when none).
-- Locks in the money paths' order: the contract, its months, the fund, then the series and the
-- identifiers in ascending code order (CJA04, CJA05, CJA12, CJA13).
DROP PROCEDURE IF EXISTS cont_terminar_contrato $$
CREATE PROCEDURE cont_terminar_contrato(IN p_id_contrato VARCHAR(10), IN p_meses TEXT, IN p_penalidad INT,
                                        IN p_id_fondo VARCHAR(3), IN p_fecha DATE, IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_contrato VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_contrato, ''));
  DECLARE v_meses TEXT DEFAULT REPLACE(TRIM(IFNULL(p_meses, '')), ' ', '');
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE v_estado, v_devolver, v_n, v_libres, v_lineas, v_correl, v_correl_e, v_ancho, v_i INT DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_persona VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_fin DATE;
  DECLARE v_renta, v_garantia, v_total DECIMAL(12,2) DEFAULT 0;
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_nombre VARCHAR(200);
  DECLARE v_serie, v_serie_e, v_serie_doc VARCHAR(4);
  DECLARE v_id_serie, v_id_serie_e, v_id_serie_doc VARCHAR(3);
  DECLARE v_numdoc BIGINT;
  DECLARE v_orden, v_egreso_orden, v_egreso_linea, v_vline, v_voucher VARCHAR(30) DEFAULT '';
  DECLARE v_anticipado, v_penalidad, v_devolucion INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_persona = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF p_fecha IS NULL OR p_fecha <= '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falta la fecha del término';
  END IF;
  SET v_n = IF(v_meses = '', 0, CHAR_LENGTH(v_meses) - CHAR_LENGTH(REPLACE(v_meses, ',', '')) + 1);
  SET v_devolucion = IF(v_fondo = '', 0, 1);
  START TRANSACTION;
  SET v_persona = NULL;
  SELECT id_persona, id_puesto, estado, devolv_garantia, fec_fin, gen_centimos(monto_mensual), gen_centimos(monto_garantia)
    INTO v_persona, v_puesto, v_estado, v_devolver, v_fin, v_renta, v_garantia
    FROM gen_contratos_cabecera WHERE id_contrato = v_contrato FOR UPDATE;
  IF v_persona IS NULL OR v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato ya esta terminado';
  END IF;
  SET v_anticipado = IF(v_fin > p_fecha, 1, 0);
  SET v_penalidad = IF(IFNULL(p_penalidad, 0) = 1, 1, 0);
  IF v_penalidad = 1 AND v_anticipado = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La penalidad solo se aplica a un término anticipado';
  END IF;
  IF v_devolucion = 1 AND (v_devolver <> 1 OR v_garantia <= 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La garantía del contrato no está en custodia: pasó a su renovación o es 0.00';
  END IF;
  IF v_n > 0 THEN
    SELECT COUNT(*) INTO v_libres FROM (
      SELECT id_registro FROM gen_contratos_detalle
       WHERE id_contrato = v_contrato AND FIND_IN_SET(id_registro, v_meses) AND id_cabrecibo = '' AND id_detrecibo = ''
       ORDER BY id_registro FOR UPDATE) x;
    IF v_libres <> v_n THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Un mes marcado ya está facturado o no es del contrato';
    END IF;
  END IF;
  IF v_devolucion = 1 THEN
    CALL cja_bloquear_fondo(v_fondo);
  END IF;
  SELECT numdni, numruc, TRIM(CONCAT_WS(' ', TRIM(nombres), TRIM(apepat), TRIM(apemat)))
    INTO v_dni, v_ruc, v_nombre FROM gen_personas WHERE id_persona = v_persona;
  SET v_lineas = v_n + v_penalidad;

  -- Counters: the series, then the identifiers.
  IF v_lineas > 0 THEN
    SET v_id_serie = TRIM(IFNULL(gen_parametro('cja18'), ''));
    CALL cja_siguiente_numero_serie(v_id_serie, v_serie, v_correl);
  END IF;
  IF v_devolucion = 1 THEN
    SET v_id_serie_e = TRIM(IFNULL(gen_parametro('cja22'), ''));
    CALL cja_siguiente_numero_serie(v_id_serie_e, v_serie_e, v_correl_e);
    SET v_id_serie_doc = TRIM(IFNULL(gen_parametro('cja24'), ''));
    UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = v_id_serie_doc;
    IF ROW_COUNT() < 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de documentos desconocida';
    END IF;
    SET v_numdoc = LAST_INSERT_ID();
    SELECT serie INTO v_serie_doc FROM ctb_serie_doc WHERE id_serie = v_id_serie_doc;
  END IF;
  IF v_lineas > 0 THEN CALL gen_nuevo_indice('CJA04', v_orden); END IF;
  IF v_devolucion = 1 THEN CALL gen_nuevo_indice('CJA04', v_egreso_orden); END IF;
  IF v_lineas + v_devolucion > 0 THEN
    CALL gen_nuevos_indices('CJA05', v_lineas + v_devolucion, v_ultimo, v_prefijo, v_ancho);
  END IF;
  IF v_devolucion = 1 THEN
    SET v_egreso_linea = gen_formato_indice(v_prefijo, v_ancho, v_ultimo);
    CALL gen_nuevo_indice('CJA12', v_vline);
    CALL gen_nuevo_indice('CJA13', v_voucher);
  END IF;

  IF v_lineas > 0 THEN
    SET v_total = IF(v_penalidad = 1, 2 * v_renta, 0) +
                  IFNULL((SELECT SUM(gen_centimos(monto)) FROM gen_contratos_detalle
                           WHERE id_contrato = v_contrato AND FIND_IN_SET(id_registro, v_meses)), 0);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      VALUES (v_orden, 'I', v_id_serie, v_serie, LPAD(v_correl, 8, '0'), p_fecha, v_persona, IFNULL(v_dni, ''),
              IFNULL(v_ruc, ''), v_periodo, v_total, v_total, v_puesto,
              CONCAT(IF(v_anticipado = 1, 'ORDEN GENERADA POR TERMINO ANTICIPADO DE CONTRATO: ',
                        'ORDEN GENERADA POR TERMINO DE CONTRATO: '), v_contrato),
              '', '', '1900-01-01', 0);
    IF v_penalidad = 1 THEN
      SET v_i = v_i + 1;
      INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                  id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                  id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
        VALUES (gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_lineas - v_devolucion + v_i), v_orden,
                gen_parametro('cja08'), 2 * v_renta, 2 * v_renta, '', v_periodo, v_usuario, '', '', '', v_contrato, '',
                '', '', '', '1900-01-01');
    END IF;
    -- One line per ticked month, in month order; each month then names its line.
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_lineas - v_devolucion + v_i +
                                ROW_NUMBER() OVER (ORDER BY d.nummes)),
             v_orden, gen_parametro('cja04'), gen_centimos(d.monto), gen_centimos(d.monto), '', v_periodo, v_usuario, '',
             '', '', v_contrato, d.id_registro, '', '', '', '1900-01-01'
        FROM gen_contratos_detalle d
       WHERE d.id_contrato = v_contrato AND FIND_IN_SET(d.id_registro, v_meses);
    UPDATE gen_contratos_detalle d JOIN cja_recibo_det l ON l.id_cabecera = v_orden AND l.id_detcontrato = d.id_registro
       SET d.id_cabrecibo = v_orden, d.id_detrecibo = l.id_registro
     WHERE d.id_contrato = v_contrato AND d.id_cabrecibo = '' AND d.id_detrecibo = '';
  END IF;

  IF v_devolucion = 1 THEN
    INSERT INTO ctb_doctrib_recibe_cab (id_documento, id_doctrib, id_serie, serie, numero, fecemision, id_persona, numdni,
                                        numruc, razonsocial, subtotal, impuesto, total, id_user_genera, fec_generacion,
                                        serrecibo, numrecibo)
      VALUES (v_voucher, '', v_id_serie_doc, '', '', p_fecha, v_persona, IFNULL(v_dni, ''), IFNULL(v_ruc, ''),
              IFNULL(v_nombre, ''), v_garantia, 0, v_garantia, v_usuario, p_fecha, IFNULL(v_serie_doc, ''),
              LPAD(v_numdoc, 8, '0'));
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      VALUES (v_egreso_orden, 'E', v_id_serie_e, v_serie_e, LPAD(v_correl_e, 8, '0'), p_fecha, v_persona,
              IFNULL(v_dni, ''), IFNULL(v_ruc, ''), v_periodo, v_garantia, 0, v_puesto,
              'DEVOLUCION DE GARANTIA POR FINALIZACIÓN DE CONTRATO', '', '', '1900-01-01', 0);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      VALUES (v_egreso_linea, v_egreso_orden, gen_parametro('cja23'), v_garantia, 0, v_vline, v_periodo, v_usuario, '',
              '', '', v_contrato, '', '', '', '', '1900-01-01');
    INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, desc_larga, subtotal, impuesto, monto,
                                       id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_perafecta,
                                       id_pergenera, id_ordcobro_cab, id_ordcobro_det, id_fondo_cab, feccobro, id_asamblea)
      VALUES (v_vline, v_voucher, gen_parametro('cja23'), 'DEVOLUCIÓN DE GARANTIA EN CUSTODIA', v_garantia, 0, v_garantia,
              '', '', '', '', '', v_periodo, v_periodo, v_egreso_orden, v_egreso_linea, v_fondo, p_fecha, '');
    UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual - v_garantia WHERE id_fondo = v_fondo;
  END IF;

  UPDATE gen_contratos_cabecera SET estado = 0 WHERE id_contrato = v_contrato AND estado = 1;
  DELETE FROM gen_contratos_detalle WHERE id_contrato = v_contrato AND id_cabrecibo = '' AND id_detrecibo = '';
  CALL cont_liberar_asignacion(v_contrato);
  COMMIT;
  SELECT v_orden AS id_orden, v_voucher AS id_egreso;
END $$

DELIMITER ;
