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
-- Gives p_facturada 1, or 0 when another start billed it first or it is no aid instalment.
-- Locks in the money paths' order: the instalment, then the series, then CJA04 and CJA05.
-- crd_facturar_cuota answers it as a row; crd_facturar_cuotas runs it per instalment.
DROP PROCEDURE IF EXISTS crd_facturar_cuota_paso $$
CREATE PROCEDURE crd_facturar_cuota_paso(IN p_id_registro VARCHAR(10), IN p_fecha DATE, IN p_id_serie VARCHAR(3),
                                         IN p_id_usuario VARCHAR(10), OUT p_facturada INT)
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
    SET p_facturada = 0;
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
    SET p_facturada = 1;
  END IF;
END $$

DROP PROCEDURE IF EXISTS crd_facturar_cuota $$
CREATE PROCEDURE crd_facturar_cuota(IN p_id_registro VARCHAR(10), IN p_fecha DATE, IN p_id_serie VARCHAR(3),
                                    IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_facturada INT DEFAULT 0;
  CALL crd_facturar_cuota_paso(p_id_registro, p_fecha, p_id_serie, p_id_usuario, v_facturada);
  SELECT v_facturada AS facturada;
END $$

-- The instalments of p_cuotas (a JSON array of instalment ids, in billing order) billed in one
-- call, each by crd_facturar_cuota_paso in its own transaction, as cont_facturar_meses bills rent
-- months: the first that fails ends the block (those before it stay billed), a deadlocked one is
-- tried three times in all. Answers `procesados`, `facturados` and `mensaje`.
DROP PROCEDURE IF EXISTS crd_facturar_cuotas $$
CREATE PROCEDURE crd_facturar_cuotas(IN p_cuotas LONGTEXT, IN p_fecha DATE, IN p_id_serie VARCHAR(3),
                                     IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_cuota VARCHAR(30);
  DECLARE v_fin, v_hecho, v_procesados, v_facturados, v_intento, v_codigo INT DEFAULT 0;
  DECLARE v_mensaje VARCHAR(512) DEFAULT '';
  DECLARE c CURSOR FOR
    SELECT TRIM(IFNULL(j.id, '')) FROM JSON_TABLE(p_cuotas, '$[*]' COLUMNS (n FOR ORDINALITY, id VARCHAR(30) PATH '$')) j
     ORDER BY j.n;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  IF JSON_VALID(p_cuotas) IS NOT TRUE OR JSON_TYPE(p_cuotas) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Las cuotas a facturar no tienen la forma esperada';
  END IF;
  OPEN c;
  cuotas: LOOP
    SET v_fin = 0;
    FETCH c INTO v_cuota;
    IF v_fin = 1 THEN LEAVE cuotas; END IF;
    SET v_intento = 0;
    intento: LOOP
      SET v_intento = v_intento + 1, v_codigo = 0, v_mensaje = '', v_hecho = 0;
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION GET DIAGNOSTICS CONDITION 1 v_codigo = MYSQL_ERRNO, v_mensaje = MESSAGE_TEXT;
        CALL crd_facturar_cuota_paso(v_cuota, p_fecha, p_id_serie, p_id_usuario, v_hecho);
      END;
      IF v_codigo <> 1213 OR v_intento >= 3 THEN LEAVE intento; END IF;
    END LOOP;
    IF v_codigo <> 0 THEN
      SET v_mensaje = IF(IFNULL(v_mensaje, '') = '', CONCAT('Error ', v_codigo, ' del servidor'), v_mensaje);
      LEAVE cuotas;
    END IF;
    SET v_procesados = v_procesados + 1, v_facturados = v_facturados + IFNULL(v_hecho, 0);
  END LOOP;
  CLOSE c;
  SELECT v_procesados AS procesados, v_facturados AS facturados, IFNULL(v_mensaje, '') AS mensaje;
END $$

-- ---------------------------------------------------------------- decisions and payouts

-- The next number of an egress document series, refused when the series is missing or of another
-- document type. Inside the caller's transaction, after its other locks (docs/datos.md).
DROP PROCEDURE IF EXISTS crd_siguiente_documento $$
CREATE PROCEDURE crd_siguiente_documento(IN p_id_serie VARCHAR(3), IN p_id_doctrib VARCHAR(3), OUT p_correlativo INT)
BEGIN
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1)
   WHERE id_serie = TRIM(IFNULL(p_id_serie, '')) AND id_documento = TRIM(IFNULL(p_id_doctrib, ''));
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha definido la serie del documento de egreso';
  END IF;
  SET p_correlativo = LAST_INSERT_ID();
END $$

-- An egress document of one line, inside the caller's transaction, ids and number already drawn:
-- no tax, saldo 0.00, not sent ("000"); the person's DNI and RUC from the register. Paid in a
-- session, it lowers the fund's balance (the caller locked the fund after the session).
DROP PROCEDURE IF EXISTS crd_escribir_egreso $$
CREATE PROCEDURE crd_escribir_egreso(IN p_id_documento VARCHAR(10), IN p_id_linea VARCHAR(10),
    IN p_id_doctrib VARCHAR(3), IN p_id_serie VARCHAR(3), IN p_correlativo INT, IN p_fecha DATE,
    IN p_id_persona VARCHAR(8), IN p_razsocial VARCHAR(200), IN p_monto DECIMAL(16,6), IN p_fpago VARCHAR(3),
    IN p_fecvenc DATE, IN p_autoriza VARCHAR(2), IN p_glosa VARCHAR(240), IN p_id_usuario VARCHAR(10), IN p_hoy DATE,
    IN p_id_concepto VARCHAR(4), IN p_desc_concepto VARCHAR(400), IN p_adicional VARCHAR(400), IN p_id_caja VARCHAR(10),
    IN p_fecmovcj DATE, IN p_percontab VARCHAR(6), IN p_id_control VARCHAR(10))
BEGIN
  INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
      id_persona, numdni, numruc, razsocial, subtotal, impuesto, total, saldo, envio_sunat, resp_sunat, estado_sunat,
      id_user_genera, estado, fec_registro, fpago, fecvenc, autoriza, glosa)
    SELECT p_id_documento, 'E', s.id_documento, s.id_serie, s.serie, LPAD(p_correlativo, 8, '0'), p_fecha,
           IFNULL(p.id_persona, p_id_persona), IFNULL(p.numdni, ''), IFNULL(p.numruc, ''), LEFT(p_razsocial, 200),
           p_monto, 0, p_monto, 0, 0, 0, '000', TRIM(IFNULL(p_id_usuario, '')), 1, p_hoy, p_fpago, p_fecvenc,
           p_autoriza, LEFT(p_glosa, 240)
      FROM ctb_serie_doc s
      LEFT JOIN gen_personas p ON p.id_persona = p_id_persona
     WHERE s.id_serie = p_id_serie AND s.id_documento = p_id_doctrib;
  INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto,
      adicional_concepto, subtotal, impuesto, total, id_caja, estado, fecmovcj, contabilizado, percontab, id_control)
    VALUES (p_id_linea, p_id_documento, '', p_id_concepto, p_desc_concepto, p_adicional, p_monto, 0, p_monto,
            IFNULL(p_id_caja, ''), 1, p_fecmovcj, 0, p_percontab, IFNULL(p_id_control, ''));
  CALL cja_mover_fondos_documentos('[]', p_id_documento, '');
END $$

-- An open income order of one line for the whole amount, inside the caller's transaction, ids and
-- number already drawn.
DROP PROCEDURE IF EXISTS crd_escribir_orden $$
CREATE PROCEDURE crd_escribir_orden(IN p_id_cab VARCHAR(10), IN p_id_det VARCHAR(10), IN p_id_serie VARCHAR(3),
    IN p_serie VARCHAR(4), IN p_correlativo INT, IN p_fecha DATE, IN p_id_persona VARCHAR(8), IN p_periodo VARCHAR(6),
    IN p_monto DECIMAL(16,6), IN p_glosa VARCHAR(240), IN p_vence DATE, IN p_id_concepto VARCHAR(4),
    IN p_id_regmovcaja VARCHAR(10), IN p_id_usuario VARCHAR(10))
BEGIN
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
    SELECT p_id_cab, 'I', p_id_serie, TRIM(p_serie), LPAD(p_correlativo, 8, '0'), p_fecha, p_id_persona,
           IFNULL(p.numdni, ''), IFNULL(p.numruc, ''), p_periodo, p_monto, p_monto, '', LEFT(p_glosa, 240),
           IFNULL(LEFT(CONCAT(TRIM(p.nombres), ' ', TRIM(p.apepat), ' ', TRIM(p.apemat)), 160), ''), 'CS', p_vence, 0
      FROM (SELECT 1) u LEFT JOIN gen_personas p ON p.id_persona = p_id_persona;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                              id_asamblea, id_fondo_cab, id_concep_dscto)
    VALUES (p_id_det, p_id_cab, p_id_concepto, p_monto, p_monto, p_id_regmovcaja, p_periodo,
            TRIM(IFNULL(p_id_usuario, '')), '', '', '', '', '', '', '', '');
END $$

-- A person's name: p_orden 0 in name order ("ANA PEREZ LUNA"), 1 in surname order ("PEREZ LUNA,
-- ANA"), 2 as the lists show it (gen_apenom).
DROP FUNCTION IF EXISTS crd_nombre $$
CREATE FUNCTION crd_nombre(p_id_persona VARCHAR(8), p_orden INT) RETURNS VARCHAR(200) READS SQL DATA
BEGIN
  DECLARE v VARCHAR(200);
  SELECT CASE p_orden WHEN 1 THEN CONCAT(TRIM(apepat), ' ', TRIM(apemat), ', ', TRIM(nombres))
                      WHEN 2 THEN gen_apenom(apepat, apemat, nombres)
                      ELSE CONCAT(TRIM(nombres), ' ', TRIM(apepat), ' ', TRIM(apemat)) END
    INTO v FROM gen_personas WHERE id_persona = p_id_persona;
  RETURN IFNULL(v, '');
END $$

-- The decision on an aid request, in one transaction and only while it is "S" (a request decided
-- meanwhile on another workstation is refused with nothing written). p_modo: "C" the credit
-- committee's approval (voucher, then one order or the instalment schedule), "S" the approval of
-- the right (voucher only), "V" the older processing of the fixed types (voucher, the order of a
-- capital injection, both ids kept). p_decision "A" approve, "R" reject. An approval pays from the
-- user's own open session of the fund (p_id_control|p_id_fondo). Locks: the request, the session,
-- then the series numbers and the ids in code order. One row: id_solicitud, id_documento, id_orden.
DROP PROCEDURE IF EXISTS aux_decidir_solicitud $$
CREATE PROCEDURE aux_decidir_solicitud(IN p_modo CHAR(1), IN p_id_solicitud VARCHAR(10), IN p_decision CHAR(1),
    IN p_fecha DATE, IN p_monto DECIMAL(16,6), IN p_cuotas INT, IN p_id_control VARCHAR(10), IN p_id_fondo VARCHAR(3),
    IN p_id_usuario VARCHAR(10), IN p_hoy DATE)
BEGIN
  DECLARE v_id VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_solicitud, ''));
  DECLARE v_modo CHAR(1) DEFAULT UPPER(TRIM(IFNULL(p_modo, '')));
  DECLARE v_decision CHAR(1) DEFAULT UPPER(TRIM(IFNULL(p_decision, '')));
  DECLARE v_monto DECIMAL(16,6) DEFAULT IFNULL(p_monto, 0);
  DECLARE v_n INT DEFAULT IFNULL(p_cuotas, 0);
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_estado CHAR(1);
  DECLARE v_tipo VARCHAR(3);
  DECLARE v_solicitante VARCHAR(8);
  DECLARE v_solicitado DECIMAL(16,6);
  DECLARE v_desc VARCHAR(100);
  DECLARE v_min, v_max, v_dias, v_gen_orden INT DEFAULT 0;
  DECLARE v_comite CHAR(1);
  DECLARE v_interes, v_tasa, v_capital, v_saldo, v_int DECIMAL(16,6);
  DECLARE v_egreso, v_cobro VARCHAR(4);
  DECLARE v_aprobador VARCHAR(4);
  DECLARE v_presidente VARCHAR(8);
  DECLARE v_autoriza VARCHAR(80);
  DECLARE v_control VARCHAR(10);
  DECLARE v_doctrib VARCHAR(3) DEFAULT TRIM(IFNULL(gen_parametro('cja20'), ''));
  DECLARE v_serie_doc VARCHAR(3) DEFAULT TRIM(IFNULL(gen_parametro('cja22'), ''));
  DECLARE v_serie_ord VARCHAR(3) DEFAULT TRIM(IFNULL(gen_parametro('cja18'), ''));
  DECLARE v_correl_doc, v_correl_ord, v_k INT DEFAULT 0;
  DECLARE v_serie VARCHAR(4);
  DECLARE v_doc, v_linea, v_cab, v_det VARCHAR(30) DEFAULT '';
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_glosa VARCHAR(240);
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_adicional VARCHAR(400);
  DECLARE v_vence, v_dia DATE;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_modo NOT IN ('C', 'S', 'V') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de proceso desconocido';
  END IF;
  IF v_decision NOT IN ('A', 'R') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Estado';
  END IF;

  START TRANSACTION;
  SELECT estado, tipo_solicitud, id_solicitante, monto_solicitado INTO v_estado, v_tipo, v_solicitante, v_solicitado
    FROM aux_registro_auxilio WHERE id_solicitud = v_id FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Solicitud no existe';
  END IF;
  IF v_estado <> 'S' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Solicitud ya ha sido procesada';
  END IF;
  SELECT descripcion, num_min_cuota, num_max_cuota, dias_cuota01, gen_orden, comite, interes_mensual,
         id_concepto_egreso, id_concepto_cobro
    INTO v_desc, v_min, v_max, v_dias, v_gen_orden, v_comite, v_interes, v_egreso, v_cobro
    FROM ope_confauxecon WHERE id_tipo = v_tipo;

  -- Who decides: the older processing by the request's fixed type, the approval screens by the
  -- type's committee.
  IF v_modo = 'V' THEN
    SET v_aprobador = IF(v_tipo = 'S', 'CAPS', 'CSAD');
    SET v_presidente = gen_parametro(IF(v_tipo = 'S', 'crd03', 'crd02'));
    SET v_autoriza = IF(v_tipo = 'S', 'COMITE DE ASISTENCIA Y PREVISIÓN SOCIAL', 'CONCEJO ADMINISTRATIVO');
  ELSE
    SET v_aprobador = IF(v_modo = 'C', 'CSAD', 'CSCS');
    SET v_presidente = gen_parametro(IF(v_comite = 'C', 'crd02', 'crd03'));
    SET v_autoriza = IF(v_comite = 'C', 'COMITE DE CREDITOS | CONCEJO DE ADMINISTRACIÓN',
                        'COMITE DE ASISTENCIA Y PREVISIÓN SOCIAL');
  END IF;
  SET v_presidente = TRIM(IFNULL(v_presidente, ''));

  IF v_decision = 'R' THEN
    UPDATE aux_registro_auxilio
       SET fecha_aprobacion = p_fecha, aprobador = v_aprobador, id_socio_pdte = v_presidente,
           fec_desembolso = IF(v_modo = 'V', p_fecha, '1900-01-01'), monto_desembolo = 0,
           id_caja = IF(v_modo = 'V', v_fondo, ''), id_orden = '', id_cabdocegreso = '', estado = 'R'
     WHERE id_solicitud = v_id;
  ELSE
    IF v_monto <= 0 THEN
      SET v_glosa = IF(v_modo = 'V', 'Debe de agregar el monto Aprobado', 'Ingrese Monto Aprobado');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_glosa;
    END IF;
    IF v_monto <> ROUND(v_monto, 2) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto aprobado va en soles y céntimos';
    END IF;
    IF v_modo = 'V' AND v_monto > v_solicitado THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede aprobar un monto mayor al solicitado';
    END IF;
    IF v_fondo = '' THEN
      SET v_glosa = IF(v_modo = 'V', 'Seleccione el Fondo de Operaciones afecto para del desembolso',
                       'Seleccione Fondo de Operaciones');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_glosa;
    END IF;
    IF v_modo = 'C' AND (v_n < v_min OR v_n > v_max OR (v_gen_orden = 0 AND v_n < 1)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numero de Cuotas no valido';
    END IF;
    -- The money leaves the user's own open session of the fund.
    CALL cja_sesion_del_usuario(v_fondo, v_usuario, v_control);
    IF v_control <> TRIM(IFNULL(p_id_control, '')) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja elegida ya no es la aperturada en ese fondo';
    END IF;
    CALL cja_bloquear_fondo(v_fondo);

    -- Counters last: the document's number, the order's, then the ids in code order.
    CALL crd_siguiente_documento(v_serie_doc, v_doctrib, v_correl_doc);
    IF (v_modo = 'C' AND v_gen_orden = 1) OR (v_modo = 'V' AND v_tipo = 'A') THEN
      IF v_serie_ord = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha definido la serie de las órdenes de cobro (cja18)';
      END IF;
      CALL cja_siguiente_numero_serie(v_serie_ord, v_serie, v_correl_ord);
      CALL gen_nuevo_indice('CJA04', v_cab);
      CALL gen_nuevo_indice('CJA05', v_det);
    END IF;
    IF v_modo = 'C' AND v_gen_orden = 0 THEN
      CALL gen_nuevos_indices('CRD04', v_n, v_ultimo, v_prefijo, v_ancho);
    END IF;
    CALL gen_nuevo_indice('DTE01', v_doc);
    CALL gen_nuevo_indice('DTE02', v_linea);

    IF v_modo = 'V' THEN
      SET v_glosa = CONCAT('AUTORIZADO POR: ', v_autoriza, ' PRESIDENTE: ', crd_nombre(v_presidente, 0));
      SET v_concepto = TRIM(IFNULL(gen_parametro(CASE v_tipo WHEN 'S' THEN 'cja36' WHEN 'M' THEN 'cja38'
                                                          ELSE 'cja37' END), ''));
      SET v_adicional = '';
    ELSE
      SET v_glosa = v_desc, v_concepto = v_egreso;
      SET v_adicional = IF(v_modo = 'C', CONCAT('POR ', v_desc, ' a ', LPAD(v_n, 3, '0'), ' CUOTAS'),
                           CONCAT('POR ', v_desc));
    END IF;
    CALL crd_escribir_egreso(v_doc, v_linea, v_doctrib, v_serie_doc, v_correl_doc, p_fecha, v_solicitante,
        crd_nombre(v_solicitante, IF(v_modo = 'V', 0, 1)), v_monto, 'CT0', IF(v_modo = 'V', p_fecha, '1900-01-01'),
        'CS', v_glosa, v_usuario, p_hoy, v_concepto,
        IFNULL((SELECT desc_larga FROM cja_conceptos WHERE id_concepto = v_concepto), ''), v_adicional, v_fondo,
        p_fecha, IF(v_modo = 'V', 'XXXXXX', DATE_FORMAT(p_fecha, '%Y%m')), v_control);

    IF v_cab <> '' THEN
      IF v_modo = 'C' THEN
        CALL crd_escribir_orden(v_cab, v_det, v_serie_ord, v_serie, v_correl_ord, p_fecha, v_solicitante,
            DATE_FORMAT(p_hoy, '%Y%m'), v_monto,
            CONCAT(v_glosa, ' Aprobado por: ', v_autoriza, ' / ', crd_nombre(v_presidente, 0)),
            DATE_ADD(p_fecha, INTERVAL v_dias DAY), v_cobro, v_id, v_usuario);
      ELSE
        CALL crd_escribir_orden(v_cab, v_det, v_serie_ord, v_serie, v_correl_ord, p_fecha, v_solicitante,
            DATE_FORMAT(p_hoy, '%Y%m'), v_monto, v_glosa, DATE_ADD(p_fecha, INTERVAL 180 DAY), v_concepto, '',
            v_usuario);
      END IF;
    END IF;

    -- Equal capital parts, interest on the balance; the rate to four places, each part to cents.
    IF v_modo = 'C' AND v_gen_orden = 0 THEN
      SET v_tasa = ROUND(v_interes / 100, 4), v_capital = ROUND(v_monto / v_n, 2), v_saldo = v_monto,
          v_dia = p_fecha;
      WHILE v_k < v_n DO
        SET v_k = v_k + 1;
        SET v_int = ROUND(v_saldo * v_tasa, 2);
        SET v_dia = DATE_ADD(v_dia, INTERVAL v_dias DAY);
        INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total,
                                             iddetocobro, estado)
          VALUES (gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + v_k), v_id,
                  LPAD(v_k, GREATEST(2, CHAR_LENGTH(v_k)), '0'), v_dia, v_capital, v_int, v_capital + v_int, '', 'C');
        SET v_saldo = v_saldo - v_capital;
      END WHILE;
    END IF;

    UPDATE aux_registro_auxilio
       SET fecha_aprobacion = p_fecha, aprobador = v_aprobador, id_socio_pdte = v_presidente,
           fec_desembolso = p_fecha, monto_desembolo = v_monto, id_caja = v_fondo,
           id_orden = IF(v_modo = 'V', v_cab, ''), id_cabdocegreso = IF(v_modo = 'V', v_doc, ''), estado = 'D'
     WHERE id_solicitud = v_id;
  END IF;
  COMMIT;
  SELECT v_id AS id_solicitud, v_doc AS id_documento, v_cab AS id_orden;
END $$

-- A loan request rejected from the payout list, only while it still waits ("R").
DROP PROCEDURE IF EXISTS crd_rechazar_prestamo $$
CREATE PROCEDURE crd_rechazar_prestamo(IN p_id_solicitud VARCHAR(10))
BEGIN
  UPDATE crd_prestamo SET estado = 'X' WHERE id_solicitud = TRIM(IFNULL(p_id_solicitud, '')) AND estado = 'R';
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Solicitud ya ha sido procesada';
  END IF;
END $$

-- A loan paid out, in one transaction and only while it waits ("R"): its egress document of the
-- amount asked (type p_id_doctrib, series p_id_serie, the fund under "CONTADO", none on credit),
-- the loan number (CRD02 for a capital injection, CRD03 for health assistance), state "P", and
-- each instalment dated from p_fecha: monthly 30 n + 1 days after it, daily n + 1, one payment as
-- monthly instalment 1. Locks: the loan, then the series number, then the ids in code order. One
-- row: id_documento, id_prestamo.
DROP PROCEDURE IF EXISTS crd_desembolsar_prestamo $$
CREATE PROCEDURE crd_desembolsar_prestamo(IN p_id_solicitud VARCHAR(10), IN p_fecha DATE, IN p_id_doctrib VARCHAR(3),
    IN p_id_serie VARCHAR(3), IN p_condicion VARCHAR(3), IN p_id_fondo VARCHAR(3), IN p_id_usuario VARCHAR(10),
    IN p_hoy DATE)
BEGIN
  DECLARE v_id VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_solicitud, ''));
  DECLARE v_doctrib VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_doctrib, ''));
  DECLARE v_serie VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_serie, ''));
  DECLARE v_condicion VARCHAR(3) DEFAULT UPPER(TRIM(IFNULL(p_condicion, '')));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_estado, v_tipo CHAR(1);
  DECLARE v_forma VARCHAR(1);
  DECLARE v_solicitante VARCHAR(8);
  DECLARE v_monto DECIMAL(16,6);
  DECLARE v_correl INT;
  DECLARE v_prestamo, v_doc, v_linea VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_doctrib = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione el tipo de documento de egreso';
  END IF;
  IF v_serie = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione la serie del documento de egreso';
  END IF;
  IF v_condicion NOT IN ('CT0', 'C07', 'C15', 'C30') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione la condición de pago';
  END IF;
  IF v_condicion = 'CT0' AND v_fondo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione el Fondo de Operaciones';
  END IF;
  IF v_condicion <> 'CT0' THEN SET v_fondo = ''; END IF;

  START TRANSACTION;
  SELECT estado, tipo, forma_pago, id_solicitante, gen_centimos(monto_solicitado)
    INTO v_estado, v_tipo, v_forma, v_solicitante, v_monto
    FROM crd_prestamo WHERE id_solicitud = v_id FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Solicitud no existe';
  END IF;
  IF v_estado <> 'R' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Solicitud ya ha sido procesada';
  END IF;
  CALL crd_siguiente_documento(v_serie, v_doctrib, v_correl);
  CALL gen_nuevo_indice(IF(v_tipo = 'A', 'CRD02', 'CRD03'), v_prestamo);
  CALL gen_nuevo_indice('DTE01', v_doc);
  CALL gen_nuevo_indice('DTE02', v_linea);
  CALL crd_escribir_egreso(v_doc, v_linea, v_doctrib, v_serie, v_correl, p_fecha, v_solicitante,
      crd_nombre(v_solicitante, 2), v_monto, '', p_fecha, '',
      CONCAT('EGRESO EMITIDO PARA DESEMBOLOSO DEL AUXILIO ', v_prestamo), p_id_usuario, p_hoy,
      TRIM(IFNULL(gen_parametro('cdr06'), '')), 'DESEMBOLSO DE AUXILIO ECONOMICO',
      IF(v_tipo = 'A', 'PRESTAMO INYECCIÓN CAPITAL', 'AYUDA SOCIAL MEDICA'), v_fondo, '1900-01-01', '', '');
  UPDATE crd_prestamo SET estado = 'P', fecha_1_pago = p_fecha, id_prestamo = v_prestamo, id_docdesembolso = v_doc
   WHERE id_solicitud = v_id;
  UPDATE crd_prestamo_cronograma
     SET fecha_pago = DATE_ADD(p_fecha, INTERVAL IF(v_forma = 'D', CAST(numpago AS UNSIGNED) + 1,
                                                    30 * CAST(numpago AS UNSIGNED) + 1) DAY)
   WHERE id_solicitud = v_id AND v_forma IN ('M', 'D', 'T');
  COMMIT;
  SELECT v_doc AS id_documento, v_prestamo AS id_prestamo;
END $$

-- The older requests of the fixed types ("A" capital injection, "S" health, "M" death) still
-- waiting for their processing, oldest first.
DROP PROCEDURE IF EXISTS aux_solicitudes_antiguas_x_procesar $$
CREATE PROCEDURE aux_solicitudes_antiguas_x_procesar()
BEGIN
  SELECT a.id_solicitud, a.fecsolictud AS fecha, IFNULL(t.descripcion, a.tipo_solicitud) AS tipo,
         gen_apenom(s.apepat, s.apemat, s.nombres) AS solicitante,
         CAST(a.monto_solicitado AS DECIMAL(12,2)) AS monto_solicitado
    FROM aux_registro_auxilio a
    LEFT JOIN ope_confauxecon t ON t.id_tipo = a.tipo_solicitud
    LEFT JOIN gen_personas s ON s.id_persona = a.id_solicitante
   WHERE a.estado = 'S' AND a.tipo_solicitud IN ('A', 'S', 'M')
   ORDER BY a.fecsolictud, a.id_solicitud;
END $$

-- ---------------------------------------------------------------- member current accounts

-- A withdrawal from a member's current account, in one transaction: the member locked, the
-- balance read again from the movements and the amount refused above it, the money leaving the
-- user's own open session of the fund; then the egress document (type p_id_doctrib, series
-- p_id_serie, concept cja27, its number drawn now) and the movement "R" naming it. Locks: the
-- member, the session, then the series number and the ids in code order (CTB03, DTE01, DTE02).
-- One row: id_documento, id_registro (the movement).
DROP PROCEDURE IF EXISTS ctb_retiro_ctacte_socio $$
CREATE PROCEDURE ctb_retiro_ctacte_socio(IN p_id_socio VARCHAR(8), IN p_fecha DATE, IN p_id_doctrib VARCHAR(3),
    IN p_id_serie VARCHAR(3), IN p_id_control VARCHAR(10), IN p_id_fondo VARCHAR(3), IN p_monto DECIMAL(14,2),
    IN p_anotacion VARCHAR(240), IN p_id_usuario VARCHAR(10), IN p_hoy DATE)
BEGIN
  DECLARE v_socio VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_socio, ''));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_anotacion VARCHAR(240) DEFAULT TRIM(IFNULL(p_anotacion, ''));
  DECLARE v_monto DECIMAL(14,2) DEFAULT IFNULL(p_monto, 0);
  DECLARE v_concepto VARCHAR(4) DEFAULT TRIM(IFNULL(gen_parametro('cja27'), ''));
  DECLARE v_desc VARCHAR(400);
  DECLARE v_existe INT DEFAULT 0;
  DECLARE v_saldo DECIMAL(16,2);
  DECLARE v_control VARCHAR(10);
  DECLARE v_correl INT;
  DECLARE v_mov, v_doc, v_linea VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_anotacion = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de Ingresar anotación de la operacion';
  END IF;
  IF v_fondo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Caja o Fondo de Operaciones afectado';
  END IF;
  IF v_monto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto a retirar debe ser mayor a 0.00';
  END IF;
  IF TRIM(IFNULL(p_id_doctrib, '')) = '' OR TRIM(IFNULL(p_id_serie, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione el tipo y la serie del documento de egreso';
  END IF;
  SELECT IFNULL(MAX(desc_larga), '') INTO v_desc FROM cja_conceptos WHERE id_concepto = v_concepto;

  START TRANSACTION;
  SELECT COUNT(*) INTO v_existe FROM gen_personas WHERE id_persona = v_socio FOR UPDATE;
  IF v_existe = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Código ingresado no se encuentra registrado';
  END IF;
  SELECT IFNULL(SUM(CASE tipo WHEN 'A' THEN monto WHEN 'R' THEN -monto ELSE 0 END), 0) INTO v_saldo
    FROM ctb_ctacte_socio WHERE id_socio = v_socio;
  IF v_monto > v_saldo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No puede retirar el monto ingresado';
  END IF;
  CALL cja_sesion_del_usuario(v_fondo, v_usuario, v_control);
  IF v_control <> TRIM(IFNULL(p_id_control, '')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja elegida ya no es la aperturada en ese fondo';
  END IF;
  CALL cja_bloquear_fondo(v_fondo);
  CALL crd_siguiente_documento(TRIM(p_id_serie), TRIM(p_id_doctrib), v_correl);
  CALL gen_nuevo_indice('CTB03', v_mov);
  CALL gen_nuevo_indice('DTE01', v_doc);
  CALL gen_nuevo_indice('DTE02', v_linea);
  CALL crd_escribir_egreso(v_doc, v_linea, TRIM(p_id_doctrib), TRIM(p_id_serie), v_correl, p_fecha, v_socio,
      crd_nombre(v_socio, 0), v_monto, 'CT0', p_fecha, 'CS', v_anotacion, v_usuario, p_hoy, v_concepto, v_desc,
      v_anotacion, v_fondo, p_hoy, 'XXXXXX', v_control);
  INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, justifica, monto, fecregistro, iduserreg,
                                id_doccja)
    VALUES (v_mov, v_socio, 'R', LEFT(v_desc, 120), v_anotacion, v_monto, p_fecha, v_usuario, v_doc);
  COMMIT;
  SELECT v_doc AS id_documento, v_mov AS id_registro;
END $$

-- ---------------------------------------------------------------- liquidation and refunds

-- A member liquidated for p_total, in one transaction: refused for a non-member, a member still
-- holding a stall, and one liquidated meanwhile (checked on the locked row); the row of an
-- accumulated amount keeps monto_acumulado and id_asignacion, a new one starts at 0.00. One
-- row: id_liquidacion.
DROP PROCEDURE IF EXISTS gen_liquidar_socio $$
CREATE PROCEDURE gen_liquidar_socio(IN p_id_socio VARCHAR(8), IN p_total DECIMAL(12,2), IN p_hoy DATE)
BEGIN
  DECLARE v_socio VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_socio, ''));
  DECLARE v_es_socio INT;
  DECLARE v_liquida DECIMAL(12,2);
  DECLARE v_hay INT DEFAULT 0;
  DECLARE v_id VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF IFNULL(p_total, 0) < 0 OR p_total <> ROUND(p_total, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto de la liquidación no es válido';
  END IF;
  START TRANSACTION;
  SELECT socio INTO v_es_socio FROM gen_personas WHERE id_persona = v_socio FOR UPDATE;
  IF IFNULL(v_es_socio, 0) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro seleccionado no es socio';
  END IF;
  IF EXISTS (SELECT 1 FROM gen_socio_puesto WHERE id_socio = v_socio AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'No se puede previsualizar o generar la liquidación de Socio por que el socio tiene puestos aun asignados';
  END IF;
  SELECT COUNT(*), MAX(monto_liquida) INTO v_hay, v_liquida FROM gen_liquida_socio WHERE id_socio = v_socio FOR UPDATE;
  IF v_hay > 0 AND v_liquida > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ya Existe liquidación de este Socio';
  END IF;
  CALL gen_nuevo_indice('GEN13', v_id);
  IF v_hay = 0 THEN
    INSERT INTO gen_liquida_socio (id_socio, monto_acumulado, id_asignacion, id_liquidacion, fec_liquidacion,
                                   monto_liquida, saldo_liquida)
      VALUES (v_socio, 0, '', v_id, p_hoy, p_total, p_total);
  ELSE
    UPDATE gen_liquida_socio SET id_liquidacion = v_id, fec_liquidacion = p_hoy, monto_liquida = p_total,
                                 saldo_liquida = p_total
     WHERE id_socio = v_socio AND monto_liquida <= 0;
  END IF;
  COMMIT;
  SELECT v_id AS id_liquidacion;
END $$

-- What is still owed to a liquidated member lowered by p_monto (a debt settled from it), only
-- while it covers it.
DROP PROCEDURE IF EXISTS gen_liquidacion_descontar $$
CREATE PROCEDURE gen_liquidacion_descontar(IN p_id_socio VARCHAR(8), IN p_monto DECIMAL(12,2))
BEGIN
  UPDATE gen_liquida_socio SET saldo_liquida = saldo_liquida - p_monto
   WHERE id_socio = TRIM(IFNULL(p_id_socio, '')) AND monto_liquida > 0 AND p_monto > 0 AND saldo_liquida >= p_monto;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de Inresar un monto no mayor al que se adeuda';
  END IF;
END $$

-- A refund to a liquidated member, in one transaction (older voucher model): the liquidation
-- locked and refused when what it still owes does not cover the amount, the fund locked; then
-- the egress voucher (series p_id_serie_doc), the egress order of series p_id_serie_orden with
-- its line, the voucher line naming both, the fund lowered and what is owed lowered, each by
-- the amount. Locks: the liquidation, the fund, then the series numbers and the ids in code order
-- (CJA04, CJA05, CJA12, CJA13). One row: id_documento (the voucher), id_orden.
DROP PROCEDURE IF EXISTS gen_pago_devolucion $$
CREATE PROCEDURE gen_pago_devolucion(IN p_id_socio VARCHAR(8), IN p_fecha DATE, IN p_id_serie_orden VARCHAR(3),
    IN p_id_fondo VARCHAR(3), IN p_id_serie_doc VARCHAR(3), IN p_monto DECIMAL(12,2), IN p_id_usuario VARCHAR(10),
    IN p_hoy DATE)
BEGIN
  DECLARE v_socio VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_socio, ''));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_serie_orden VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_serie_orden, ''));
  DECLARE v_serie_doc VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_serie_doc, ''));
  DECLARE v_monto DECIMAL(12,2) DEFAULT IFNULL(p_monto, 0);
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE v_concepto VARCHAR(4) DEFAULT TRIM(IFNULL(gen_parametro('cja25'), ''));
  DECLARE v_saldo DECIMAL(12,2);
  DECLARE v_liquidacion VARCHAR(10);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_serrecibo VARCHAR(4);
  DECLARE v_correl, v_numrecibo INT;
  DECLARE v_cab, v_det, v_lin, v_doc VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_fondo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Fondo de Operaciones afectado para el pago de la devolucion';
  END IF;
  IF v_monto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto a pagar debe ser mayor a 0.00';
  END IF;
  IF v_serie_orden = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione la serie de la orden de pago';
  END IF;
  IF v_serie_doc = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione la serie del recibo de egreso';
  END IF;

  START TRANSACTION;
  SELECT saldo_liquida, id_liquidacion INTO v_saldo, v_liquidacion FROM gen_liquida_socio
   WHERE id_socio = v_socio AND monto_liquida > 0 FOR UPDATE;
  IF v_saldo IS NULL OR v_monto > v_saldo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de Inresar un monto no mayor al que se adeuda';
  END IF;
  CALL cja_bloquear_fondo(v_fondo);
  CALL cja_siguiente_numero_serie(v_serie_orden, v_serie, v_correl);
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = v_serie_doc;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione la serie del recibo de egreso';
  END IF;
  SET v_numrecibo = LAST_INSERT_ID();
  SELECT serie INTO v_serrecibo FROM ctb_serie_doc WHERE id_serie = v_serie_doc;
  CALL gen_nuevo_indice('CJA04', v_cab);
  CALL gen_nuevo_indice('CJA05', v_det);
  CALL gen_nuevo_indice('CJA12', v_lin);
  CALL gen_nuevo_indice('CJA13', v_doc);

  INSERT INTO ctb_doctrib_recibe_cab (id_documento, id_doctrib, id_serie, serie, numero, fecemision, id_persona, numdni,
                                      numruc, razonsocial, subtotal, impuesto, total, id_user_genera, fec_generacion,
                                      serrecibo, numrecibo)
    SELECT v_doc, '', v_serie_doc, '', '', p_fecha, p.id_persona, p.numdni, p.numruc, crd_nombre(v_socio, 0), v_monto,
           0, v_monto, v_usuario, p_hoy, v_serrecibo, LPAD(v_numrecibo, 8, '0')
      FROM gen_personas p WHERE p.id_persona = v_socio;
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                              id_periodo, monto, saldo, idpuesto, glosa)
    SELECT v_cab, 'E', v_serie_orden, TRIM(v_serie), LPAD(v_correl, 8, '0'), p_fecha, p.id_persona, p.numdni,
           p.numruc, v_periodo, v_monto, 0, '',
           CONCAT('GENERADO AUTOMATICAMENTE POR DESEMBOLSO DE DEVOLUCION POR LIQUIDACION: ', v_liquidacion)
      FROM gen_personas p WHERE p.id_persona = v_socio;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato)
    VALUES (v_det, v_cab, v_concepto, v_monto, 0, v_lin, v_periodo, v_usuario, '', '', '', '', '');
  INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, desc_larga, subtotal, impuesto, monto,
                                     id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_perafecta,
                                     id_pergenera, id_ordcobro_cab, id_ordcobro_det, id_fondo_cab, feccobro)
    VALUES (v_lin, v_doc, v_concepto, 'PAGO DE DEVOLUCIÓN DE APORTACIONES', v_monto, 0, v_monto, '', '', '', '', '',
            v_periodo, v_periodo, v_cab, v_det, v_fondo, p_fecha);
  UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual - v_monto WHERE id_fondo = v_fondo;
  UPDATE gen_liquida_socio SET saldo_liquida = saldo_liquida - v_monto WHERE id_socio = v_socio;
  COMMIT;
  SELECT v_doc AS id_documento, v_cab AS id_orden;
END $$

DELIMITER ;
