-- Loans and economic aid: the queries of the AuxEcon data service, the aid types' writers and the
-- loan request registered in one call. The record-level procedures of the request and
-- instalment tables are generated.
DELIMITER $$

-- Instalment amount of an annuity of p_n instalments at p_tasa per instalment (a fraction, not a
-- percent), in exact decimals: P r (1+r)^n / ((1+r)^n - 1); a rate of 0 gives P / n.
DROP FUNCTION IF EXISTS crd_cuota_anualidad $$
CREATE FUNCTION crd_cuota_anualidad(p_monto DECIMAL(16,6), p_tasa DECIMAL(30,20), p_n INT)
  RETURNS DECIMAL(40,20) DETERMINISTIC NO SQL
BEGIN
  DECLARE v_factor DECIMAL(65,30) DEFAULT 1;
  DECLARE v_k INT DEFAULT 0;
  IF p_n IS NULL OR p_n < 1 THEN RETURN 0; END IF;
  IF p_tasa = 0 THEN RETURN p_monto / p_n; END IF;
  WHILE v_k < p_n DO
    SET v_factor = v_factor * (1 + p_tasa), v_k = v_k + 1;
  END WHILE;
  RETURN p_monto * p_tasa * v_factor / (v_factor - 1);
END $$

-- A member's standing for a loan or aid: the contribution balance (the amount accumulated before
-- and the contributions paid, concept cja09) and the debt (what the member's income orders still
-- owe). fecingreso is null when no entry date is recorded.
DROP PROCEDURE IF EXISTS aecon_status_socio $$
CREATE PROCEDURE aecon_status_socio(IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v_socio VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_socio, ''));
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  SELECT p.id_persona AS id_socio, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         IF(p.fecregistro <= '1900-01-01', NULL, p.fecregistro) AS fecingreso,
         CAST(IFNULL((SELECT monto_acumulado FROM gen_liquida_socio WHERE id_socio = v_socio), 0)
              + IFNULL((SELECT SUM(d.monto - d.saldo)
                          FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                         WHERE c.id_persona = v_socio AND c.tipo_recibo = 'I' AND d.id_concepto = v_aporte), 0)
              AS DECIMAL(12,2)) AS saldo_aportacion,
         CAST(IFNULL((SELECT SUM(c.saldo) FROM cja_recibo_cab c
                       WHERE c.id_persona = v_socio AND c.tipo_recibo = 'I' AND c.saldo > 0), 0) AS DECIMAL(12,2))
           AS deuda_actual
    FROM gen_personas p
   WHERE p.id_persona = v_socio;
END $$

-- Refuses (SIGNAL) a member who may not apply or stand guarantor on p_hoy: under a whole year of
-- membership (no entry date is not refused) or any debt. p_rol is 'solicitante' or 'garante'.
-- Gives the member's cap: the contribution balance, at most crd01.
DROP PROCEDURE IF EXISTS crd_probar_socio $$
CREATE PROCEDURE crd_probar_socio(IN p_id_socio VARCHAR(8), IN p_rol VARCHAR(12), IN p_hoy DATE,
                                  OUT p_maximo DECIMAL(16,6))
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  DECLARE v_ingreso DATE;
  DECLARE v_existe INT DEFAULT 0;
  DECLARE v_saldo, v_deuda, v_tope DECIMAL(16,6) DEFAULT 0;
  DECLARE v_texto VARCHAR(200);
  SELECT COUNT(*), MAX(IF(fecregistro <= '1900-01-01', NULL, fecregistro)) INTO v_existe, v_ingreso
    FROM gen_personas WHERE id_persona = p_id_socio;
  IF v_existe = 0 THEN
    SET v_texto = IF(p_rol = 'garante', 'Seleccione Garante', 'Seleccione Socio');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
  END IF;
  IF v_ingreso IS NOT NULL AND FLOOR(DATEDIFF(p_hoy, v_ingreso) / 365) < 1 THEN
    SET v_texto = CONCAT('El socio ', p_rol, ' no esta habilitado para solicitar el prestamo de acuerdo al',
                         ' Art. 04 Inciso a del Reglamento Interno de Comité de Crédito');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
  END IF;
  SELECT IFNULL(SUM(c.saldo), 0) INTO v_deuda FROM cja_recibo_cab c
   WHERE c.id_persona = p_id_socio AND c.tipo_recibo = 'I' AND c.saldo > 0;
  IF ROUND(v_deuda, 2) > 0 THEN
    SET v_texto = CONCAT('El socio ', p_rol, ' no esta habilitado para solicitar el prestamo de acuerdo al',
                         ' Art. 03 del Reglamento Interno de Comité de Crédito');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
  END IF;
  SELECT CAST(IFNULL((SELECT monto_acumulado FROM gen_liquida_socio WHERE id_socio = p_id_socio), 0)
              + IFNULL((SELECT SUM(d.monto - d.saldo)
                          FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                         WHERE c.id_persona = p_id_socio AND c.tipo_recibo = 'I' AND d.id_concepto = v_aporte), 0)
              AS DECIMAL(12,2))
    INTO v_saldo;
  SET v_tope = gen_parametro_numero('crd01');
  SET p_maximo = IF(v_saldo < v_tope, v_saldo, v_tope);
END $$

-- A loan request in one transaction: the applicant (and the guarantor, when one is named) tested
-- again on the workstation's p_hoy, the amount held to the cap in force (the guarantor's when
-- there is one), the request in "R" and, for a capital injection, its instalments in "S" without
-- due dates: an annuity at crd05 percent a month ("D" a thirtieth of it a day; "T" one instalment
-- at the monthly rate), the same unrounded amounts in every instalment. One row: id_solicitud.
DROP PROCEDURE IF EXISTS crd_registrar_solicitud $$
CREATE PROCEDURE crd_registrar_solicitud(IN p_tipo VARCHAR(1), IN p_fecsolicitud DATE,
                                         IN p_id_solicitante VARCHAR(8), IN p_id_garante VARCHAR(8),
                                         IN p_monto DECIMAL(16,6), IN p_forma_pago VARCHAR(1), IN p_numpagos INT,
                                         IN p_hoy DATE)
BEGIN
  DECLARE v_tipo VARCHAR(1) DEFAULT UPPER(TRIM(IFNULL(p_tipo, '')));
  DECLARE v_solicitante VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_solicitante, ''));
  DECLARE v_garante VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_garante, ''));
  DECLARE v_forma VARCHAR(1) DEFAULT UPPER(TRIM(IFNULL(p_forma_pago, '')));
  DECLARE v_n INT DEFAULT IFNULL(p_numpagos, 0);
  DECLARE v_monto DECIMAL(16,6) DEFAULT IFNULL(p_monto, 0);
  DECLARE v_maximo DECIMAL(16,6);
  DECLARE v_tasa DECIMAL(30,20);
  DECLARE v_cuota DECIMAL(40,20);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho, v_k INT DEFAULT 0;
  DECLARE v_id VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_tipo NOT IN ('A', 'M') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione tipo de Solicitud';
  END IF;
  IF v_solicitante = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Socio';
  END IF;
  IF v_monto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese Monto de Prestamo';
  END IF;
  IF v_tipo = 'A' AND v_forma NOT IN ('D', 'M', 'T') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Periodos de Pago';
  END IF;
  IF v_tipo = 'A' AND (v_n < 1 OR (v_forma = 'D' AND v_n > 360) OR (v_forma = 'M' AND v_n > 12)
                       OR (v_forma = 'T' AND v_n <> 1)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione numero de pagos';
  END IF;
  IF v_tipo = 'M' THEN SET v_forma = '', v_n = 0; END IF;

  CALL crd_probar_socio(v_solicitante, 'solicitante', p_hoy, v_maximo);
  IF v_garante <> '' THEN CALL crd_probar_socio(v_garante, 'garante', p_hoy, v_maximo); END IF;
  IF v_monto > v_maximo THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El Monto Solicitado, supera al monto maximo permitido, se corregira automaticamente';
  END IF;

  SET v_tasa = gen_parametro_numero('crd05') / 100;
  IF v_forma = 'D' THEN SET v_tasa = v_tasa / 30; END IF;
  SET v_cuota = crd_cuota_anualidad(v_monto, v_tasa, v_n);

  START TRANSACTION;
  CALL gen_nuevo_indice('CRD01', v_id);
  INSERT INTO crd_prestamo (id_solicitud, tipo, fecsolicitud, id_solicitante, id_garante, monto_solicitado,
                            forma_pago, numpagos, estado, id_prestamo, fecha_1_pago, id_docdesembolso)
    VALUES (v_id, v_tipo, p_fecsolicitud, v_solicitante, v_garante, v_monto, v_forma, v_n, 'R', '', '1900-01-01', '');
  IF v_n > 0 THEN
    CALL gen_nuevos_indices('CRD04', v_n, v_ultimo, v_prefijo, v_ancho);
    WHILE v_k < v_n DO
      SET v_k = v_k + 1;
      INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total,
                                           iddetocobro, estado)
        VALUES (gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + v_k), v_id,
                LPAD(v_k, GREATEST(2, CHAR_LENGTH(v_k)), '0'), '1900-01-01', v_monto / v_n, v_cuota - v_monto / v_n,
                v_cuota, '', 'S');
    END WHILE;
  END IF;
  COMMIT;
  SELECT v_id AS id_solicitud;
END $$

-- Rows of the payment commitment: one per instalment by value of its number, each with the
-- request; a request without instalments (health assistance) gives one row whose instalment
-- columns are null.
DROP PROCEDURE IF EXISTS crd_reporte_prestamo_socio $$
CREATE PROCEDURE crd_reporte_prestamo_socio(IN p_id_solicitud VARCHAR(10))
BEGIN
  SELECT p.id_solicitud, p.tipo, p.forma_pago, CAST(p.monto_solicitado AS DECIMAL(12,2)) AS monto_solicitado,
         p.fecsolicitud AS fec_solicitud, p.id_solicitante AS id_solictante,
         IFNULL(s.numdni, '') AS numdni_solicitante, gen_apenom(s.apepat, s.apemat, s.nombres) AS apenom_solicitante,
         IF(g.id_persona IS NULL, NULL, gen_apenom(g.apepat, g.apemat, g.nombres)) AS apenom_garante,
         q.id_registro, q.numpago, q.capital, q.interes, q.total, q.fecha_pago
    FROM crd_prestamo p
    LEFT JOIN gen_personas s ON s.id_persona = p.id_solicitante
    LEFT JOIN gen_personas g ON g.id_persona = p.id_garante AND p.id_garante <> ''
    LEFT JOIN crd_prestamo_cronograma q ON q.id_solicitud = p.id_solicitud
   WHERE p.id_solicitud = TRIM(p_id_solicitud)
   ORDER BY CHAR_LENGTH(q.numpago), q.numpago, q.id_registro;
END $$

-- Loan requests waiting for payout (state "R"), one row per instalment; health assistance, which
-- has none, one row.
DROP PROCEDURE IF EXISTS crd_solicitudes_x_procesar $$
CREATE PROCEDURE crd_solicitudes_x_procesar()
BEGIN
  SELECT p.id_solicitud, p.fecsolicitud AS fec_solicitud, gen_apenom(s.apepat, s.apemat, s.nombres) AS apenom_solicitante,
         IF(g.id_persona IS NULL, NULL, gen_apenom(g.apepat, g.apemat, g.nombres)) AS apenom_garante,
         CAST(p.monto_solicitado AS DECIMAL(12,2)) AS monto_solicitado, p.tipo, p.forma_pago, p.numpagos,
         q.numpago, q.total
    FROM crd_prestamo p
    LEFT JOIN gen_personas s ON s.id_persona = p.id_solicitante
    LEFT JOIN gen_personas g ON g.id_persona = p.id_garante AND p.id_garante <> ''
    LEFT JOIN crd_prestamo_cronograma q ON q.id_solicitud = p.id_solicitud
   WHERE p.estado = 'R'
   ORDER BY p.fecsolicitud, p.id_solicitud, CHAR_LENGTH(q.numpago), q.numpago;
END $$

-- Members who may ask for aid, with their debt and whether a social assistance ("S") is still
-- waiting or was given in the last year (ult_asitsocial "1", else "0").
DROP PROCEDURE IF EXISTS aux_lista_socios_para_auxilios $$
CREATE PROCEDURE aux_lista_socios_para_auxilios()
BEGIN
  SELECT p.id_persona AS id_socio, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         CAST(IFNULL(d.deuda, 0) AS DECIMAL(12,2)) AS deuda,
         IF(EXISTS (SELECT 1 FROM aux_registro_auxilio a
                     WHERE a.id_solicitante = p.id_persona AND a.tipo_solicitud = 'S'
                       AND (a.estado = 'S' OR (a.estado = 'D' AND a.fecha_aprobacion > CURDATE() - INTERVAL 1 YEAR))),
            '1', '0') AS ult_asitsocial
    FROM gen_personas p
    LEFT JOIN (SELECT c.id_persona, SUM(c.saldo) AS deuda FROM cja_recibo_cab c
                WHERE c.tipo_recibo = 'I' AND c.saldo > 0 GROUP BY c.id_persona) d ON d.id_persona = p.id_persona
   WHERE p.socio = 1
   ORDER BY apenom, p.id_persona;
END $$

DROP PROCEDURE IF EXISTS aux_obtener_socio_auxilio $$
CREATE PROCEDURE aux_obtener_socio_auxilio(IN p_id_socio VARCHAR(8))
BEGIN
  SELECT s.id_persona AS id_socio, gen_apenom(s.apepat, s.apemat, s.nombres) AS apenom,
         CAST(IFNULL((SELECT monto_acumulado FROM gen_liquida_socio WHERE id_socio = s.id_persona), 0)
              + IFNULL((SELECT SUM(d.monto - d.saldo)
                          FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                         WHERE c.id_persona = s.id_persona AND c.tipo_recibo = 'I'
                           AND d.id_concepto = gen_parametro('cja09')), 0) AS DECIMAL(12,2)) AS saldo_aportacion
    FROM gen_personas s WHERE s.id_persona = TRIM(p_id_socio);
END $$

-- The aid board: every request waiting for a decision, then those decided in the last 90 days,
-- newest first.
DROP PROCEDURE IF EXISTS auxecon_listar_solicitudes_no_procesadas $$
CREATE PROCEDURE auxecon_listar_solicitudes_no_procesadas()
BEGIN
  SELECT a.id_solicitud AS codigo, a.fecsolictud AS fecha, IFNULL(t.descripcion, a.tipo_solicitud) AS tipo,
         gen_apenom(s.apepat, s.apemat, s.nombres) AS solicitante, CAST(a.monto_solicitado AS DECIMAL(12,2)) AS monto,
         CASE a.estado WHEN 'S' THEN 'SOLICITADO' WHEN 'D' THEN 'APROBADO' WHEN 'R' THEN 'RECHAZADO' ELSE a.estado END
           AS estado,
         a.id_solicitud, a.tipo_solicitud, a.estado AS cod_estado, IFNULL(t.comite, '') AS comite
    FROM aux_registro_auxilio a
    LEFT JOIN ope_confauxecon t ON t.id_tipo = a.tipo_solicitud
    LEFT JOIN gen_personas s ON s.id_persona = a.id_solicitante
   WHERE a.estado = 'S' OR a.fecsolictud >= CURDATE() - INTERVAL 90 DAY
   ORDER BY a.estado <> 'S', a.fecsolictud DESC, a.id_solicitud DESC;
END $$

DROP PROCEDURE IF EXISTS obtener_solictud_auxilio_x_procesar $$
CREATE PROCEDURE obtener_solictud_auxilio_x_procesar(IN p_id_solicitud VARCHAR(10))
BEGIN
  SELECT a.id_solicitud, a.tipo_solicitud, IFNULL(t.descripcion, '') AS desc_tipo_solicitud,
         gen_apenom(s.apepat, s.apemat, s.nombres) AS solicitante, CAST(a.fondo_solicitante AS DECIMAL(12,2))
           AS fondo_solicitante,
         IF(g.id_persona IS NULL, NULL, gen_apenom(g.apepat, g.apemat, g.nombres)) AS garante,
         CAST(a.fondo_garante AS DECIMAL(12,2)) AS fondo_garante,
         CAST(a.monto_solicitado AS DECIMAL(12,2)) AS monto_solicitado, a.id_solicitante, a.id_garante, a.estado
    FROM aux_registro_auxilio a
    LEFT JOIN ope_confauxecon t ON t.id_tipo = a.tipo_solicitud
    LEFT JOIN gen_personas s ON s.id_persona = a.id_solicitante
    LEFT JOIN gen_personas g ON g.id_persona = a.id_garante AND a.id_garante <> ''
   WHERE a.id_solicitud = TRIM(p_id_solicitud);
END $$

-- The aid types' writers carry the first twelve columns: gen_orden is set where the type is
-- created (installation or demonstration data) and kept by an update.
DROP PROCEDURE IF EXISTS opeconfauxecon_Insertar $$
CREATE PROCEDURE opeconfauxecon_Insertar(IN p_id_tipo VARCHAR(3), IN p_descripcion VARCHAR(100),
    IN p_monto_minimo DECIMAL(16,6), IN p_monto_maximo DECIMAL(16,6), IN p_devolucion INT,
    IN p_interes_mensual DECIMAL(16,6), IN p_num_min_cuota INT, IN p_num_max_cuota INT, IN p_dias_cuota01 INT,
    IN p_id_concepto_egreso VARCHAR(4), IN p_id_concepto_cobro VARCHAR(4), IN p_comite CHAR(1))
BEGIN
  INSERT INTO ope_confauxecon (id_tipo, descripcion, monto_minimo, monto_maximo, devolucion, interes_mensual,
                               num_min_cuota, num_max_cuota, dias_cuota01, id_concepto_egreso, id_concepto_cobro, comite)
    VALUES (TRIM(p_id_tipo), TRIM(p_descripcion), p_monto_minimo, p_monto_maximo, p_devolucion, p_interes_mensual,
            p_num_min_cuota, p_num_max_cuota, p_dias_cuota01, TRIM(p_id_concepto_egreso), TRIM(p_id_concepto_cobro),
            TRIM(p_comite));
END $$

DROP PROCEDURE IF EXISTS opeconfauxecon_Modificar $$
CREATE PROCEDURE opeconfauxecon_Modificar(IN p_id_tipo VARCHAR(3), IN p_descripcion VARCHAR(100),
    IN p_monto_minimo DECIMAL(16,6), IN p_monto_maximo DECIMAL(16,6), IN p_devolucion INT,
    IN p_interes_mensual DECIMAL(16,6), IN p_num_min_cuota INT, IN p_num_max_cuota INT, IN p_dias_cuota01 INT,
    IN p_id_concepto_egreso VARCHAR(4), IN p_id_concepto_cobro VARCHAR(4), IN p_comite CHAR(1))
BEGIN
  UPDATE ope_confauxecon
     SET descripcion = TRIM(p_descripcion), monto_minimo = p_monto_minimo, monto_maximo = p_monto_maximo,
         devolucion = p_devolucion, interes_mensual = p_interes_mensual, num_min_cuota = p_num_min_cuota,
         num_max_cuota = p_num_max_cuota, dias_cuota01 = p_dias_cuota01,
         id_concepto_egreso = TRIM(p_id_concepto_egreso), id_concepto_cobro = TRIM(p_id_concepto_cobro),
         comite = TRIM(p_comite)
   WHERE id_tipo = TRIM(p_id_tipo);
END $$

-- Instalments to bill now: those of approved aid requests ("C", never "G"; loan instalments are
-- not billed) due by the day after the server's date.
DROP PROCEDURE IF EXISTS crd_cuotas_x_vencer $$
CREATE PROCEDURE crd_cuotas_x_vencer()
BEGIN
  SELECT q.id_registro, q.id_solicitud, q.numpago, q.fecha_pago, CAST(q.total AS DECIMAL(12,2)) AS total
    FROM crd_prestamo_cronograma q
    JOIN aux_registro_auxilio a ON a.id_solicitud = q.id_solicitud
   WHERE q.estado = 'C' AND q.fecha_pago > '1900-01-01' AND q.fecha_pago <= CURDATE() + INTERVAL 1 DAY
   ORDER BY q.fecha_pago, q.id_registro;
END $$

-- A request's schedule: each instalment with what it still owes (its order line's balance once
-- billed, else its total), its state as text and the order that bills it (the line names the
-- instalment in id_detcontrato).
DROP PROCEDURE IF EXISTS crd_cronograma_prestamo $$
CREATE PROCEDURE crd_cronograma_prestamo(IN p_id_solicitud VARCHAR(10))
BEGIN
  SELECT q.fecha_pago, q.numpago, CAST(q.capital AS DECIMAL(12,2)) AS capital,
         CAST(q.interes AS DECIMAL(12,2)) AS interes, CAST(q.total AS DECIMAL(12,2)) AS total,
         CAST(IF(d.id_registro IS NULL, q.total, d.saldo) AS DECIMAL(12,2)) AS deuda,
         CASE WHEN d.id_registro IS NULL THEN 'PENDIENTE' WHEN d.saldo = 0 THEN 'CANCELADO' ELSE 'ORDEN EMITIDA' END
           AS desc_estado,
         IF(c.id_registro IS NULL, '', CONCAT(c.serie, '-', c.correlativo)) AS orden_cobro,
         IFNULL(c.id_registro, '') AS id_ocobro
    FROM crd_prestamo_cronograma q
    LEFT JOIN cja_recibo_det d ON d.id_detcontrato = q.id_registro AND d.id_contrato = q.id_solicitud
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE q.id_solicitud = TRIM(p_id_solicitud)
   ORDER BY CHAR_LENGTH(q.numpago), q.numpago, q.id_registro;
END $$

-- Bills one aid instalment, in one transaction: the instalment locked and still "C", the order of
-- series p_id_serie (its next number) for the applicant, issued on the workstation's p_fecha, of
-- that month's period, due the day after the instalment, in whole cents, gloss "Cuota: " + number
-- + " AUXILIO ECONOMICO: " + request; its one line of the aid type's recovery concept naming the
-- instalment (id_detcontrato, id_regmovcaja) and the request (id_contrato); then the mark "G".
-- Answers `facturada` 1, or 0 when another start billed it first or it is no aid instalment.
-- Locks in the money paths' order: the instalment, then the series, then CJA04 and CJA05.
DROP PROCEDURE IF EXISTS crd_facturar_cuota $$
CREATE PROCEDURE crd_facturar_cuota(IN p_id_registro VARCHAR(10), IN p_fecha DATE, IN p_id_serie VARCHAR(3),
                                    IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_solicitud VARCHAR(10);
  DECLARE v_numpago VARCHAR(3);
  DECLARE v_vence DATE;
  DECLARE v_monto DECIMAL(16,6);
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det VARCHAR(30);
  DECLARE v_id VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_registro, ''));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_solicitud = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF TRIM(IFNULL(p_id_serie, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha definido la serie de las órdenes de cobro (cja18)';
  END IF;
  START TRANSACTION;
  SELECT id_solicitud, numpago, fecha_pago, gen_centimos(total) INTO v_solicitud, v_numpago, v_vence, v_monto
    FROM crd_prestamo_cronograma WHERE id_registro = v_id AND estado = 'C' FOR UPDATE;
  IF v_solicitud IS NOT NULL THEN
    SELECT t.id_concepto_cobro INTO v_concepto
      FROM aux_registro_auxilio a JOIN ope_confauxecon t ON t.id_tipo = a.tipo_solicitud
     WHERE a.id_solicitud = v_solicitud;
  END IF;
  IF v_solicitud IS NULL THEN
    COMMIT;
    SELECT 0 AS facturada;
  ELSE
    CALL cja_siguiente_numero_serie(TRIM(p_id_serie), v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      SELECT v_cab, 'I', TRIM(p_id_serie), TRIM(v_serie), LPAD(v_correl, 8, '0'), p_fecha, a.id_solicitante,
             IFNULL(p.numdni, ''), IFNULL(p.numruc, ''), v_periodo, v_monto, v_monto, '',
             CONCAT('Cuota: ', v_numpago, ' AUXILIO ECONOMICO: ', v_solicitud),
             IF(p.id_persona IS NULL, '', CONCAT(TRIM(p.nombres), ' ', TRIM(p.apepat), ' ', TRIM(p.apemat))), 'CS',
             DATE_ADD(v_vence, INTERVAL 1 DAY), 0
        FROM aux_registro_auxilio a
        LEFT JOIN gen_personas p ON p.id_persona = a.id_solicitante
       WHERE a.id_solicitud = v_solicitud;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      VALUES (v_det, v_cab, IFNULL(v_concepto, ''), v_monto, v_monto, v_id, v_periodo, TRIM(IFNULL(p_id_usuario, '')),
              '', '', '', v_solicitud, v_id, '', '', '', p_fecha);
    UPDATE crd_prestamo_cronograma SET estado = 'G' WHERE id_registro = v_id AND estado = 'C';
    COMMIT;
    SELECT 1 AS facturada;
  END IF;
END $$

DELIMITER ;
