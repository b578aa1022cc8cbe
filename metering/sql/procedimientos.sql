-- Metering: the lists of the Operaciones, Medidas and CtrMedida data services. The record-level
-- procedures of the reading, rental and control tables are generated.
--
-- Every list works out three things through the same functions, so that all screens agree:
--   ope_medida_anterior   the previous reading of a period
--   ope_orden_facturada   the order that billed a reading or a rental ('' when none)
--   ope_toma_servicio     whether a stall takes a metered service
-- The first two read tables and stand only in select lists; ope_toma_servicio reads no table (it
-- is an expression over the stall's own columns). The stall's holder is its current link, the
-- view gen_vinculo_actual of members/sql.
DELIMITER $$

-- 1 when a stall takes a metered service: a connection and the cooperative's own meter ("MP"),
-- which works. gen_generar_recmensual bills such a service by its reading. The per-stall screen
-- that lets a reading be entered on a meter out of order passes p_funciona 1.
DROP FUNCTION IF EXISTS ope_toma_servicio $$
CREATE FUNCTION ope_toma_servicio(p_cnx INT, p_medidor VARCHAR(2), p_funciona INT) RETURNS INT
DETERMINISTIC NO SQL
RETURN IF(IFNULL(p_cnx, 0) = 1 AND TRIM(IFNULL(p_medidor, '')) = 'MP' AND IFNULL(p_funciona, 0) = 1, 1, 0) $$

-- The previous reading of a period ('L' electricity, 'A' water): the period's stored reading's
-- own med_anterior, else the stall's latest reading of an earlier period, else 0.
DROP FUNCTION IF EXISTS ope_medida_anterior $$
CREATE FUNCTION ope_medida_anterior(p_servicio CHAR(1), p_id_puesto VARCHAR(5), p_id_periodo VARCHAR(6))
RETURNS DECIMAL(12,2) READS SQL DATA
BEGIN
  DECLARE v DECIMAL(12,2);
  IF p_servicio = 'L' THEN
    SET v = (SELECT med_anterior FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    IF v IS NULL THEN
      SET v = (SELECT medida FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
                ORDER BY id_periodo DESC LIMIT 1);
    END IF;
  ELSE
    SET v = (SELECT med_anterior FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    IF v IS NULL THEN
      SET v = (SELECT medida FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
                ORDER BY id_periodo DESC LIMIT 1);
    END IF;
  END IF;
  RETURN IFNULL(v, 0);
END $$

-- The order header that billed a reading ('L', 'A') or a table rental ('M'), '' when none. Either
-- an order line names it (id_medluz, id_medagua, id_alqmesa: the newer monthly runs) or it names
-- the line (a reading's id_detrec: the older run) or the order (a rental's id_recibo). A link to a
-- line that is gone still counts as billed: the link is only cleared with its order.
DROP FUNCTION IF EXISTS ope_orden_facturada $$
CREATE FUNCTION ope_orden_facturada(p_tipo CHAR(1), p_id_registro VARCHAR(10)) RETURNS VARCHAR(10) READS SQL DATA
BEGIN
  DECLARE v VARCHAR(10);
  DECLARE v_enlace VARCHAR(10);
  IF TRIM(IFNULL(p_id_registro, '')) = '' THEN RETURN ''; END IF;
  IF p_tipo = 'L' THEN
    SET v = (SELECT id_cabecera FROM cja_recibo_det WHERE id_medluz = p_id_registro ORDER BY id_registro LIMIT 1);
    IF v IS NULL THEN
      SET v_enlace = (SELECT TRIM(id_detrec) FROM gen_consumo_electrico WHERE id_registro = p_id_registro);
    END IF;
  ELSEIF p_tipo = 'A' THEN
    SET v = (SELECT id_cabecera FROM cja_recibo_det WHERE id_medagua = p_id_registro ORDER BY id_registro LIMIT 1);
    IF v IS NULL THEN
      SET v_enlace = (SELECT TRIM(id_detrec) FROM gen_consumo_agua WHERE id_registro = p_id_registro);
    END IF;
  ELSE
    SET v = (SELECT id_cabecera FROM cja_recibo_det WHERE id_alqmesa = p_id_registro ORDER BY id_registro LIMIT 1);
    IF v IS NULL THEN
      SET v = NULLIF((SELECT TRIM(id_recibo) FROM gen_consumo_alquiler_mesas WHERE id_registro = p_id_registro), '');
    END IF;
  END IF;
  IF v IS NULL AND IFNULL(v_enlace, '') <> '' THEN
    SET v = IFNULL((SELECT id_cabecera FROM cja_recibo_det WHERE id_registro = v_enlace), v_enlace);
  END IF;
  RETURN IFNULL(v, '');
END $$

-- An order as the users read it: series and number ("R001-00000012"); the identifier itself when
-- the header is gone; '' for none.
DROP FUNCTION IF EXISTS ope_numero_orden $$
CREATE FUNCTION ope_numero_orden(p_id_cabecera VARCHAR(10)) RETURNS VARCHAR(20) READS SQL DATA
BEGIN
  IF IFNULL(p_id_cabecera, '') = '' THEN RETURN ''; END IF;
  RETURN IFNULL((SELECT CONCAT(TRIM(serie), '-', TRIM(correlativo)) FROM cja_recibo_cab WHERE id_registro = p_id_cabecera),
                p_id_cabecera);
END $$

-- A period's name: the period table's, else worked out ("ENERO - 2025").
DROP FUNCTION IF EXISTS ope_nombre_periodo $$
CREATE FUNCTION ope_nombre_periodo(p_id_periodo VARCHAR(6)) RETURNS VARCHAR(40) READS SQL DATA
BEGIN
  DECLARE v VARCHAR(40);
  IF IFNULL(p_id_periodo, '') NOT REGEXP '^[0-9]{6}$' THEN RETURN ''; END IF;
  SET v = (SELECT TRIM(nomperiodo) FROM prg_periodo WHERE id_periodo = p_id_periodo);
  IF v IS NULL OR v = '' THEN
    SET v = CONCAT(ELT(CAST(SUBSTRING(p_id_periodo, 5, 2) AS UNSIGNED), 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO',
                       'JUNIO', 'JULIO', 'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'),
                   ' - ', LEFT(p_id_periodo, 4));
  END IF;
  RETURN IFNULL(v, '');
END $$

-- A stored date, NULL for the empty date.
DROP FUNCTION IF EXISTS ope_fecha $$
CREATE FUNCTION ope_fecha(p DATE) RETURNS DATE DETERMINISTIC NO SQL
RETURN IF(p IS NULL OR YEAR(p) <= 1900, NULL, p) $$

-- ---------------------------------------------------------------- per-stall period rows

-- The periods a stall's screens list: the current one, every earlier period of the period table
-- and every period the stall has a reading or rental in, newest first.
DROP PROCEDURE IF EXISTS ope_periodos_puesto $$
CREATE PROCEDURE ope_periodos_puesto(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_periodos;
  CREATE TEMPORARY TABLE ope_tmp_periodos (id_periodo VARCHAR(6) PRIMARY KEY) ENGINE=MEMORY;
  INSERT IGNORE INTO ope_tmp_periodos VALUES (p_id_periodo);
  INSERT IGNORE INTO ope_tmp_periodos SELECT id_periodo FROM prg_periodo WHERE id_periodo <= p_id_periodo;
  INSERT IGNORE INTO ope_tmp_periodos SELECT id_periodo FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto;
  INSERT IGNORE INTO ope_tmp_periodos SELECT id_periodo FROM gen_consumo_agua WHERE id_puesto = p_id_puesto;
  INSERT IGNORE INTO ope_tmp_periodos SELECT id_perfactura FROM gen_consumo_alquiler_mesas
   WHERE id_puesto = p_id_puesto AND id_perfactura <> '';
END $$

DROP PROCEDURE IF EXISTS ope_reg_medidas_serv_x_puesto $$
CREATE PROCEDURE ope_reg_medidas_serv_x_puesto(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_periodos_puesto(p_id_puesto, p_id_periodo);
  SELECT t.id_periodo,
         IFNULL(e.id_registro, '') AS idreg_elc, IFNULL(e.cambio_medidor, 0) AS cbmed_elc,
         ope_medida_anterior('L', p_id_puesto, t.id_periodo) AS medant_elc, IFNULL(e.medida, 0) AS medper_elc,
         ope_fecha(e.fec_medida) AS fec_medida_elc,
         ope_numero_orden(ope_orden_facturada('L', e.id_registro)) AS recemitido_elc,
         IFNULL(a.id_registro, '') AS idreg_agu, IFNULL(a.cambio_medidor, 0) AS cbmed_agu,
         ope_medida_anterior('A', p_id_puesto, t.id_periodo) AS medant_agu, IFNULL(a.medida, 0) AS medper_ag,
         ope_fecha(a.fec_medida) AS fec_medida_agu,
         ope_numero_orden(ope_orden_facturada('A', a.id_registro)) AS recemitido_agua,
         IFNULL(m.id_registro, '') AS idreg_mesa, IFNULL(m.num_mesas, 0) AS nummesas, IFNULL(m.numdias, 0) AS numdias,
         ope_numero_orden(ope_orden_facturada('M', m.id_registro)) AS recemitido_alq,
         ope_nombre_periodo(t.id_periodo) AS nomperiodo
    FROM ope_tmp_periodos t
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = p_id_puesto AND e.id_periodo = t.id_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = p_id_puesto AND a.id_periodo = t.id_periodo
    LEFT JOIN (SELECT x.* FROM (SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.id_perfactura ORDER BY r.id_registro) AS n
                                  FROM gen_consumo_alquiler_mesas r WHERE r.id_puesto = p_id_puesto) x
                WHERE x.n = 1) m ON m.id_perfactura = t.id_periodo
   ORDER BY t.id_periodo DESC;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_periodos;
END $$

DROP PROCEDURE IF EXISTS ope_medidas_x_puesto $$
CREATE PROCEDURE ope_medidas_x_puesto(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_luz, v_agua, v_mesa INT DEFAULT 0;
  SET v_luz = IFNULL((SELECT ope_toma_servicio(cnxelect, medluz, mlfunciona) FROM gen_puestos WHERE id_puesto = p_id_puesto), 0);
  SET v_agua = IFNULL((SELECT ope_toma_servicio(cnxagua, medagua, mafunciona) FROM gen_puestos WHERE id_puesto = p_id_puesto), 0);
  SET v_mesa = IFNULL((SELECT IF(alqmesa = 1, 1, 0) FROM gen_puestos WHERE id_puesto = p_id_puesto), 0);
  CALL ope_periodos_puesto(p_id_puesto, p_id_periodo);
  SELECT t.id_periodo,
         CAST(v_luz AS CHAR) AS funmedluz, IFNULL(e.id_registro, 'XXXXXXXXXX') AS ce_idreg,
         ope_fecha(e.fec_medida) AS cl_fecmedida, ope_medida_anterior('L', p_id_puesto, t.id_periodo) AS ce_medant,
         IFNULL(e.medida, 0) AS ce_actual, IF(LENGTH(ope_orden_facturada('L', e.id_registro)) > 0, '1', '0') AS rme_emitido,
         CAST(v_agua AS CHAR) AS funmedagua, IFNULL(a.id_registro, 'XXXXXXXXXX') AS ca_idreg,
         ope_fecha(a.fec_medida) AS ca_fecmedida, ope_medida_anterior('A', p_id_puesto, t.id_periodo) AS ca_medant,
         IFNULL(a.medida, 0) AS ca_actual, IF(LENGTH(ope_orden_facturada('A', a.id_registro)) > 0, '1', '0') AS rma_emitido,
         v_mesa AS alqmesa, IFNULL(m.id_registro, 'XXXXXXXXXX') AS am_idreg, IFNULL(m.numdias, 0) AS numdias,
         IFNULL(m.num_mesas, 0) AS nummesas, IF(LENGTH(ope_orden_facturada('M', m.id_registro)) > 0, '1', '0') AS ram_emitido,
         ope_nombre_periodo(t.id_periodo) AS nomperiodo
    FROM ope_tmp_periodos t
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = p_id_puesto AND e.id_periodo = t.id_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = p_id_puesto AND a.id_periodo = t.id_periodo
    LEFT JOIN (SELECT x.* FROM (SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.id_perfactura ORDER BY r.id_registro) AS n
                                  FROM gen_consumo_alquiler_mesas r WHERE r.id_puesto = p_id_puesto) x
                WHERE x.n = 1) m ON m.id_perfactura = t.id_periodo
   ORDER BY t.id_periodo DESC;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_periodos;
END $$

-- One stall's reading of a period for the single reading screens: the previous reading and the
-- name of its period (NULL when the stall has none), the period's reading and its billed mark.
DROP PROCEDURE IF EXISTS ope_registro_medida_servicio $$
CREATE PROCEDURE ope_registro_medida_servicio(IN p_servicio CHAR(1), IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_medida DECIMAL(12,2);
  DECLARE v_per_ant VARCHAR(6);
  IF p_servicio = 'L' THEN
    SET v_id = (SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    SET v_medida = (SELECT medida FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    SET v_per_ant = (SELECT id_periodo FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
                      ORDER BY id_periodo DESC LIMIT 1);
  ELSE
    SET v_id = (SELECT id_registro FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    SET v_medida = (SELECT medida FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo);
    SET v_per_ant = (SELECT id_periodo FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
                      ORDER BY id_periodo DESC LIMIT 1);
  END IF;
  SELECT IF(v_per_ant IS NULL, NULL, ope_nombre_periodo(v_per_ant)) AS nomper_anterior,
         IF(v_per_ant IS NULL AND v_id IS NULL, NULL, ope_medida_anterior(p_servicio, p_id_puesto, p_id_periodo)) AS med_anterior,
         ope_nombre_periodo(p_id_periodo) AS nomper_actual, IFNULL(v_medida, 0) AS medida, v_id AS id_medactual,
         IF(LENGTH(ope_orden_facturada(p_servicio, v_id)) > 0, '1', '0') AS facturado;
END $$

DROP PROCEDURE IF EXISTS ope_obtener_registro_medida_electricidad $$
CREATE PROCEDURE ope_obtener_registro_medida_electricidad(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_registro_medida_servicio('L', p_id_puesto, p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS ope_obtener_registro_medida_agua $$
CREATE PROCEDURE ope_obtener_registro_medida_agua(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_registro_medida_servicio('A', p_id_puesto, p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS ope_registro_alquiler_mesas $$
CREATE PROCEDURE ope_registro_alquiler_mesas(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT id_registro, numdias, num_mesas, monto_calculo
    FROM gen_consumo_alquiler_mesas WHERE id_puesto = p_id_puesto AND id_perfactura = p_id_periodo
   ORDER BY id_registro;
END $$

-- The stall's unbilled rental of a period, the first one first (the monthly order bills it).
DROP PROCEDURE IF EXISTS ope_obtener_alquiler_mesa $$
CREATE PROCEDURE ope_obtener_alquiler_mesa(IN p_id_periodo VARCHAR(6), IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT id_registro, monto_calculo, ope_orden_facturada('M', id_registro) AS orden
    FROM gen_consumo_alquiler_mesas WHERE id_puesto = p_id_puesto AND id_perfactura = p_id_periodo
  HAVING LENGTH(orden) = 0
   ORDER BY id_registro;
END $$

DROP PROCEDURE IF EXISTS obtener_medelect_sin_facturar $$
CREATE PROCEDURE obtener_medelect_sin_facturar(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT id_registro, monto_facturar, ope_orden_facturada('L', id_registro) AS orden
    FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo
  HAVING LENGTH(orden) = 0
   ORDER BY id_registro;
END $$

DROP PROCEDURE IF EXISTS obtener_medagua_sin_facturar $$
CREATE PROCEDURE obtener_medagua_sin_facturar(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT id_registro, monto_facturar, ope_orden_facturada('A', id_registro) AS orden
    FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo = p_id_periodo
  HAVING LENGTH(orden) = 0
   ORDER BY id_registro;
END $$

-- The stall's readings by period, electricity and water side by side.
DROP PROCEDURE IF EXISTS ope_consumos_agua_luz_x_puesto $$
CREATE PROCEDURE ope_consumos_agua_luz_x_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT t.id_periodo, ope_nombre_periodo(t.id_periodo) AS nomperiodo,
         IFNULL(e.med_anterior, 0) AS ml_medanterior, IFNULL(e.medida, 0) AS ml_medactual,
         IFNULL(e.calc_consumo, 0) AS ml_calconsumo, IFNULL(e.monto_facturar, 0) AS ml_monto,
         IFNULL(a.med_anterior, 0) AS ma_medanterior, IFNULL(a.medida, 0) AS ma_medactual,
         IFNULL(a.calc_consumo, 0) AS ma_calconsumo, IFNULL(a.monto_facturar, 0) AS ma_monto
    FROM (SELECT id_periodo FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto
          UNION SELECT id_periodo FROM gen_consumo_agua WHERE id_puesto = p_id_puesto) t
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = p_id_puesto AND e.id_periodo = t.id_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = p_id_puesto AND a.id_periodo = t.id_periodo
   ORDER BY t.id_periodo;
END $$

-- Earlier readings of a stall, both services, newest first.
DROP PROCEDURE IF EXISTS ope_lista_medidas_anteriores $$
CREATE PROCEDURE ope_lista_medidas_anteriores(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT 'L' AS tipo, id_registro, id_periodo, med_anterior, medida, calc_consumo, monto_facturar, fec_medida
    FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
  UNION ALL
  SELECT 'A', id_registro, id_periodo, med_anterior, medida, calc_consumo, monto_facturar, fec_medida
    FROM gen_consumo_agua WHERE id_puesto = p_id_puesto AND id_periodo < p_id_periodo
   ORDER BY id_periodo DESC, tipo DESC;
END $$

DROP PROCEDURE IF EXISTS ope_ultima_medida_electrica_x_puesto $$
CREATE PROCEDURE ope_ultima_medida_electrica_x_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT id_registro, id_periodo, med_anterior, medida, calc_consumo, fec_medida
    FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto
   ORDER BY id_periodo DESC LIMIT 1;
END $$

-- ---------------------------------------------------------------- stall lists

-- Active stalls with their holder (newest active link) and the service flags: taking a metered
-- service as the monthly order bills it (luz, agua) and as the per-stall entry allows it
-- (luz_ent, agua_ent: any working state).
DROP PROCEDURE IF EXISTS ope_tmp_puestos $$
CREATE PROCEDURE ope_tmp_puestos()
BEGIN
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
  CREATE TEMPORARY TABLE ope_tmp_puestos ENGINE=MEMORY AS
  SELECT p.id_puesto, p.codinterno, IFNULL(t.id_socio, '') AS id_socio, IFNULL(t.tipo, '') AS tipo,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS persona, IFNULL(r.numdni, '') AS numdni,
         IFNULL(r.numruc, '') AS numruc, IFNULL(r.socio, 0) AS socio,
         p.cnxelect, p.medluz, p.mlfunciona, p.cnxagua, p.medagua, p.mafunciona, p.alqmesa,
         ope_toma_servicio(p.cnxelect, p.medluz, p.mlfunciona) AS luz,
         ope_toma_servicio(p.cnxagua, p.medagua, p.mafunciona) AS agua,
         ope_toma_servicio(p.cnxelect, p.medluz, 1) AS luz_ent,
         ope_toma_servicio(p.cnxagua, p.medagua, 1) AS agua_ent,
         IF(p.alqmesa = 1, 1, 0) AS mesa
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual t ON t.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = t.id_socio
   WHERE p.estado = 1;
END $$

-- Stalls enabled for readings: held stalls taking a metered service or renting tables.
DROP PROCEDURE IF EXISTS ope_puestos_habil_para_medidas $$
CREATE PROCEDURE ope_puestos_habil_para_medidas()
BEGIN
  CALL ope_tmp_puestos();
  SELECT id_puesto, codinterno AS desc_puesto, id_socio, persona AS responsable,
         CASE tipo WHEN 'S' THEN 'SOCIO' WHEN 'A' THEN 'INQUILINO' ELSE '' END AS tipo,
         CAST(luz AS CHAR) AS medluz, CAST(agua AS CHAR) AS medagua, CAST(mesa AS CHAR) AS alqmesa
    FROM ope_tmp_puestos
   WHERE id_socio <> '' AND (luz = 1 OR agua = 1 OR mesa = 1)
   ORDER BY id_puesto;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- Stalls available for the per-stall entry: held stalls with a connection to an own meter (its
-- working state aside) or renting tables.
DROP PROCEDURE IF EXISTS ope_puestos_disponible_medidas $$
CREATE PROCEDURE ope_puestos_disponible_medidas()
BEGIN
  CALL ope_tmp_puestos();
  SELECT id_socio, codinterno AS desc_puesto, persona, CAST(luz_ent AS CHAR) AS medluz, CAST(agua_ent AS CHAR) AS medagua,
         CAST(mesa AS CHAR) AS alqmesa, id_puesto
    FROM ope_tmp_puestos
   WHERE id_socio <> '' AND (luz_ent = 1 OR agua_ent = 1 OR mesa = 1)
   ORDER BY id_socio, codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- Held active stalls with their holder. The same rows as ope_tmp_puestos gives, read directly:
-- the older monthly run fetches it over every stall, and the meter columns (four function calls
-- per stall) are not asked for.
DROP PROCEDURE IF EXISTS ope_puestos_activos $$
CREATE PROCEDURE ope_puestos_activos()
BEGIN
  SELECT t.id_socio, IFNULL(r.numdni, '') AS numdni, IFNULL(r.numruc, '') AS numruc, t.tipo, p.id_puesto,
         p.codinterno AS desc_puesto, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS persona
    FROM gen_puestos p
    JOIN gen_vinculo_actual t ON t.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = t.id_socio
   WHERE p.estado = 1 AND t.id_socio <> ''
   ORDER BY p.id_puesto;
END $$

-- Held stalls for the monthly order of a period: whether the order exists and which readings of
-- the period it bills ("S").
DROP PROCEDURE IF EXISTS ope_lista_genera_ocobro_mensual $$
CREATE PROCEDURE ope_lista_genera_ocobro_mensual(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.codinterno AS desc_puesto, t.persona, IF(o.id_registro IS NULL, '0', '1') AS ocobro, t.id_socio, t.id_puesto,
         IF(t.luz = 1, 'S', 'N') AS medluz, IF(t.agua = 1, 'S', 'N') AS medagua, CAST(t.mesa AS CHAR) AS alqmesa
    FROM ope_tmp_puestos t
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = t.id_puesto AND o.id_periodo = p_id_periodo
   WHERE t.id_socio <> ''
   ORDER BY t.id_socio, t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

DROP PROCEDURE IF EXISTS ope_lista_puesto_socios_activo_para_proceso $$
CREATE PROCEDURE ope_lista_puesto_socios_activo_para_proceso(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.codinterno AS desc_puesto, t.persona AS responsable, IF(o.id_registro IS NULL, '0', '1') AS recmensual,
         t.id_puesto, t.id_socio, t.socio, t.cnxelect, t.medluz, t.mlfunciona, t.cnxagua, t.medagua, t.mafunciona,
         t.alqmesa AS mesas
    FROM ope_tmp_puestos t
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = t.id_puesto AND o.id_periodo = p_id_periodo
   WHERE t.id_socio <> ''
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- Held stalls without the monthly order of a period.
DROP PROCEDURE IF EXISTS ope_lista_puestos_a_procesar $$
CREATE PROCEDURE ope_lista_puestos_a_procesar(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.id_puesto, t.codinterno AS desc_puesto, t.id_socio, t.persona AS responsable, t.tipo
    FROM ope_tmp_puestos t
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = t.id_puesto AND o.id_periodo = p_id_periodo
   WHERE t.id_socio <> '' AND o.id_registro IS NULL
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- The reading round of a period for one service ('L', 'A'): the stalls that take it, with the
-- previous reading and the period's reading (0 and an empty identifier when none).
DROP PROCEDURE IF EXISTS ope_lista_tomar_medida $$
CREATE PROCEDURE ope_lista_tomar_medida(IN p_servicio CHAR(1), IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.codinterno AS desc_puesto, t.persona AS responsable, t.id_puesto,
         ope_medida_anterior(p_servicio, t.id_puesto, p_id_periodo) AS med_anterior,
         IFNULL(IF(p_servicio = 'L', e.medida, a.medida), 0) AS medida,
         IFNULL(IF(p_servicio = 'L', e.id_registro, a.id_registro), '') AS id_registro
    FROM ope_tmp_puestos t
    LEFT JOIN gen_consumo_electrico e ON p_servicio = 'L' AND e.id_puesto = t.id_puesto AND e.id_periodo = p_id_periodo
    LEFT JOIN gen_consumo_agua a ON p_servicio = 'A' AND a.id_puesto = t.id_puesto AND a.id_periodo = p_id_periodo
   WHERE IF(p_servicio = 'L', t.luz, t.agua) = 1
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

DROP PROCEDURE IF EXISTS ope_lista_tomar_med_consumelect $$
CREATE PROCEDURE ope_lista_tomar_med_consumelect(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_lista_tomar_medida('L', p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS ope_lista_tomar_med_consumagua $$
CREATE PROCEDURE ope_lista_tomar_med_consumagua(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_lista_tomar_medida('A', p_id_periodo);
END $$

-- The readings recorded in a period for one service, with the billed mark.
DROP PROCEDURE IF EXISTS ope_lista_registro_medida $$
CREATE PROCEDURE ope_lista_registro_medida(IN p_servicio CHAR(1), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT m.id_registro, m.id_puesto, IFNULL(p.codinterno, '') AS desc_puesto, m.med_anterior, m.medida, m.calc_consumo,
         m.monto_tarif, m.monto_facturar, m.fec_medida, m.id_userreg,
         IF(LENGTH(ope_orden_facturada(p_servicio, m.id_registro)) > 0, '1', '0') AS facturado
    FROM (SELECT id_registro, id_puesto, med_anterior, medida, calc_consumo, monto_tarif, monto_facturar, fec_medida,
                 id_userreg FROM gen_consumo_electrico WHERE p_servicio = 'L' AND id_periodo = p_id_periodo
          UNION ALL
          SELECT id_registro, id_puesto, med_anterior, medida, calc_consumo, monto_tarif, monto_facturar, fec_medida,
                 id_userreg FROM gen_consumo_agua WHERE p_servicio = 'A' AND id_periodo = p_id_periodo) m
    LEFT JOIN gen_puestos p ON p.id_puesto = m.id_puesto
   ORDER BY desc_puesto;
END $$

DROP PROCEDURE IF EXISTS ope_lista_registro_medelect $$
CREATE PROCEDURE ope_lista_registro_medelect(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_lista_registro_medida('L', p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS ope_lista_registro_medagua $$
CREATE PROCEDURE ope_lista_registro_medagua(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_lista_registro_medida('A', p_id_periodo);
END $$

-- The stalls that take a service and still lack the period's reading.
DROP PROCEDURE IF EXISTS ope_verificar_medidas $$
CREATE PROCEDURE ope_verificar_medidas(IN p_servicio CHAR(1), IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.id_puesto, t.codinterno AS desc_puesto, t.id_socio, t.persona AS responsable
    FROM ope_tmp_puestos t
    LEFT JOIN gen_consumo_electrico e ON p_servicio = 'L' AND e.id_puesto = t.id_puesto AND e.id_periodo = p_id_periodo
    LEFT JOIN gen_consumo_agua a ON p_servicio = 'A' AND a.id_puesto = t.id_puesto AND a.id_periodo = p_id_periodo
   WHERE IF(p_servicio = 'L', t.luz, t.agua) = 1 AND e.id_registro IS NULL AND a.id_registro IS NULL
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

DROP PROCEDURE IF EXISTS gen_verificar_medidas_luz_x_periodo $$
CREATE PROCEDURE gen_verificar_medidas_luz_x_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_verificar_medidas('L', p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS gen_verificar_medidas_agua_x_periodo $$
CREATE PROCEDURE gen_verificar_medidas_agua_x_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_verificar_medidas('A', p_id_periodo);
END $$

-- The readings of a person's stalls (active links) in two periods, for one service.
DROP PROCEDURE IF EXISTS ope_medida_periodo_persona $$
CREATE PROCEDURE ope_medida_periodo_persona(IN p_servicio CHAR(1), IN p_id_persona VARCHAR(8),
                                            IN p_periodo_ant VARCHAR(6), IN p_periodo VARCHAR(6))
BEGIN
  SELECT m.id_puesto, p.codinterno AS desc_puesto, m.id_periodo, m.id_registro, m.med_anterior, m.medida,
         m.calc_consumo, m.monto_facturar
    FROM (SELECT DISTINCT id_puesto FROM gen_socio_puesto WHERE id_socio = p_id_persona AND estado = 1) s
    JOIN gen_puestos p ON p.id_puesto = s.id_puesto
    JOIN (SELECT id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo, monto_facturar
            FROM gen_consumo_electrico WHERE p_servicio = 'L' AND id_periodo IN (p_periodo_ant, p_periodo)
          UNION ALL
          SELECT id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo, monto_facturar
            FROM gen_consumo_agua WHERE p_servicio = 'A' AND id_periodo IN (p_periodo_ant, p_periodo)) m
      ON m.id_puesto = s.id_puesto
   ORDER BY p.codinterno, m.id_periodo;
END $$

DROP PROCEDURE IF EXISTS ope_medida_elect_periodo_persona $$
CREATE PROCEDURE ope_medida_elect_periodo_persona(IN p_id_persona VARCHAR(8), IN p_periodo_ant VARCHAR(6),
                                                  IN p_periodo VARCHAR(6))
BEGIN
  CALL ope_medida_periodo_persona('L', p_id_persona, p_periodo_ant, p_periodo);
END $$

DROP PROCEDURE IF EXISTS ope_medida_agua_periodo_persona $$
CREATE PROCEDURE ope_medida_agua_periodo_persona(IN p_id_persona VARCHAR(8), IN p_periodo_ant VARCHAR(6),
                                                 IN p_periodo VARCHAR(6))
BEGIN
  CALL ope_medida_periodo_persona('A', p_id_persona, p_periodo_ant, p_periodo);
END $$

-- ---------------------------------------------------------------- table rentals

-- The table rental of every stall that rents tables, for a period ("0000000000" when none).
DROP PROCEDURE IF EXISTS gen_ctr_alquiler_mesas $$
CREATE PROCEDURE gen_ctr_alquiler_mesas(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_tmp_puestos();
  SELECT t.codinterno AS desc_puesto, t.persona AS responsable, IFNULL(m.num_mesas, 0) AS nummesas,
         IFNULL(m.numdias, 0) AS numdia, IFNULL(m.monto_calculo, 0) AS monto, t.id_puesto,
         IFNULL(m.id_registro, '0000000000') AS id_registro,
         IF(LENGTH(ope_orden_facturada('M', m.id_registro)) > 0, 1, 0) AS recibo,
         ope_fecha(m.desde) AS desde, ope_fecha(m.hasta) AS hasta
    FROM ope_tmp_puestos t
    LEFT JOIN (SELECT x.* FROM (SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.id_puesto ORDER BY r.id_registro) AS n
                                  FROM gen_consumo_alquiler_mesas r WHERE r.id_perfactura = p_id_periodo) x
                WHERE x.n = 1) m ON m.id_puesto = t.id_puesto
   WHERE t.mesa = 1
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- ---------------------------------------------------------------- orders and documents

DROP PROCEDURE IF EXISTS ope_detalle_recibo $$
CREATE PROCEDURE ope_detalle_recibo(IN p_id_cabecera VARCHAR(10))
BEGIN
  SELECT d.id_concepto, IFNULL(c.desc_larga, '') AS desc_concepto, d.monto, d.saldo, d.id_periodo, d.id_registro
    FROM cja_recibo_det d LEFT JOIN cja_conceptos c ON c.id_concepto = d.id_concepto
   WHERE d.id_cabecera = p_id_cabecera
   ORDER BY d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ope_datos_recibo $$
CREATE PROCEDURE ope_datos_recibo(IN p_id_cabecera VARCHAR(10))
BEGIN
  SELECT CONCAT(TRIM(h.serie), '-', TRIM(h.correlativo)) AS sernum,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), TRIM(h.rsocial)) AS nomape,
         IFNULL(c.desc_larga, '') AS desc_concepto, d.monto, d.saldo, d.id_registro
    FROM cja_recibo_cab h
    JOIN cja_recibo_det d ON d.id_cabecera = h.id_registro
    LEFT JOIN gen_personas r ON r.id_persona = h.id_persona
    LEFT JOIN cja_conceptos c ON c.id_concepto = d.id_concepto
   WHERE h.id_registro = p_id_cabecera
   ORDER BY d.id_registro;
END $$

DROP PROCEDURE IF EXISTS gen_datos_recibo $$
CREATE PROCEDURE gen_datos_recibo(IN p_id_cabecera VARCHAR(10))
BEGIN
  SELECT CONCAT(TRIM(h.serie), '-', TRIM(h.correlativo)) AS sernum, h.id_registro AS id_cabecera,
         IFNULL(c.desc_larga, '') AS desc_concepto,
         TRIM(CONCAT(IFNULL(c.desc_larga, ''), ' ', ope_nombre_periodo(d.id_periodo))) AS desc_amplia_concepto,
         ope_nombre_periodo(d.id_periodo) AS desc_periodo, d.saldo, d.id_registro, d.id_concepto
    FROM cja_recibo_cab h
    JOIN cja_recibo_det d ON d.id_cabecera = h.id_registro
    LEFT JOIN cja_conceptos c ON c.id_concepto = d.id_concepto
   WHERE h.id_registro = p_id_cabecera
   ORDER BY d.id_registro;
END $$

-- Orders with a balance to collect.
DROP PROCEDURE IF EXISTS recibos_pendientes_cobro $$
CREATE PROCEDURE recibos_pendientes_cobro()
BEGIN
  SELECT h.id_registro, CONCAT(TRIM(h.serie), '-', TRIM(h.correlativo)) AS sernum, h.fecemision, h.id_persona,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), TRIM(h.rsocial)) AS persona, h.id_periodo, h.monto, h.saldo
    FROM cja_recibo_cab h LEFT JOIN gen_personas r ON r.id_persona = h.id_persona
   WHERE h.saldo > 0
   ORDER BY h.fecemision, h.id_registro;
END $$

-- The vouchers of the older model (ctb_doctrib_emite_cab, declared by the vouchers subsystem).
DROP PROCEDURE IF EXISTS ope_documentos_emitidos $$
CREATE PROCEDURE ope_documentos_emitidos()
BEGIN
  SELECT IFNULL(t.descripcion, '') AS desc_documento, CONCAT(TRIM(h.serie), '-', TRIM(h.numero)) AS numdoc,
         h.razonsocial, h.fecemision, h.subtotal, h.impuesto, h.total, h.envio_sunat, h.resp_sunat, h.estado_sunat,
         h.id_documento
    FROM ctb_doctrib_emite_cab h LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   ORDER BY h.fecemision DESC, h.id_documento DESC;
END $$

-- ---------------------------------------------------------------- Medidas: monthly templates

-- The month's reading template of one service: every stall that takes it, the previous reading,
-- the period's reading and whether the period before has a reading ("XXXXXXXXXX" for none), and
-- whether the period's reading is already billed.
DROP PROCEDURE IF EXISTS ope_plantilla_medida $$
CREATE PROCEDURE ope_plantilla_medida(IN p_servicio CHAR(1), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_anterior VARCHAR(6) DEFAULT
    DATE_FORMAT(DATE_SUB(STR_TO_DATE(CONCAT(p_id_periodo, '01'), '%Y%m%d'), INTERVAL 1 MONTH), '%Y%m');
  CALL ope_tmp_puestos();
  SELECT t.id_puesto, t.codinterno, t.persona AS responsable,
         ope_medida_anterior(p_servicio, t.id_puesto, p_id_periodo) AS med_anterior,
         IFNULL(IF(p_servicio = 'L', e.medida, a.medida), 0) AS med_actual,
         IFNULL(IF(p_servicio = 'L', e.id_registro, a.id_registro), 'XXXXXXXXXX') AS id_registro,
         IFNULL(IF(p_servicio = 'L', ea.id_registro, aa.id_registro), 'XXXXXXXXXX') AS id_reganterior,
         IF(IF(p_servicio = 'L', ea.id_registro, aa.id_registro) IS NULL, '0', '1') AS existe_reg_anterior,
         IF(LENGTH(ope_orden_facturada(p_servicio, IF(p_servicio = 'L', e.id_registro, a.id_registro))) > 0, '1', '0')
           AS facturado
    FROM ope_tmp_puestos t
    LEFT JOIN gen_consumo_electrico e ON p_servicio = 'L' AND e.id_puesto = t.id_puesto AND e.id_periodo = p_id_periodo
    LEFT JOIN gen_consumo_electrico ea ON p_servicio = 'L' AND ea.id_puesto = t.id_puesto AND ea.id_periodo = v_anterior
    LEFT JOIN gen_consumo_agua a ON p_servicio = 'A' AND a.id_puesto = t.id_puesto AND a.id_periodo = p_id_periodo
    LEFT JOIN gen_consumo_agua aa ON p_servicio = 'A' AND aa.id_puesto = t.id_puesto AND aa.id_periodo = v_anterior
   WHERE IF(p_servicio = 'L', t.luz, t.agua) = 1
   ORDER BY t.codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

DROP PROCEDURE IF EXISTS medidas_plt_registro_medida_luz $$
CREATE PROCEDURE medidas_plt_registro_medida_luz(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_plantilla_medida('L', p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS medidas_plt_registro_medida_agua $$
CREATE PROCEDURE medidas_plt_registro_medida_agua(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL ope_plantilla_medida('A', p_id_periodo);
END $$

-- ---------------------------------------------------------------- CtrMedida

DROP PROCEDURE IF EXISTS ope_puestos_habil_servicio $$
CREATE PROCEDURE ope_puestos_habil_servicio(IN p_servicio CHAR(1))
BEGIN
  CALL ope_tmp_puestos();
  SELECT id_puesto, codinterno, id_socio AS id_persona, persona AS responsable
    FROM ope_tmp_puestos
   WHERE CASE p_servicio WHEN 'L' THEN luz WHEN 'A' THEN agua ELSE mesa END = 1
   ORDER BY codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

DROP PROCEDURE IF EXISTS gen_puestos_habil_medida_electricidad $$
CREATE PROCEDURE gen_puestos_habil_medida_electricidad()
BEGIN
  CALL ope_puestos_habil_servicio('L');
END $$

DROP PROCEDURE IF EXISTS gen_puestos_habil_medida_agua $$
CREATE PROCEDURE gen_puestos_habil_medida_agua()
BEGIN
  CALL ope_puestos_habil_servicio('A');
END $$

DROP PROCEDURE IF EXISTS gen_puestos_habil_aquiler_mesa $$
CREATE PROCEDURE gen_puestos_habil_aquiler_mesa()
BEGIN
  CALL ope_puestos_habil_servicio('M');
END $$

-- One stall's reading history of a service: every period of the period table and every period
-- the stall has a reading in, newest first ("0000000000" when the period has none).
DROP PROCEDURE IF EXISTS ope_historial_medidas $$
CREATE PROCEDURE ope_historial_medidas(IN p_servicio CHAR(1), IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT ope_nombre_periodo(t.id_periodo) AS nomperiodo, t.id_periodo,
         ope_medida_anterior(p_servicio, p_id_puesto, t.id_periodo) AS medida_anterior,
         IFNULL(m.medida, 0) AS medida_actual, IFNULL(m.calc_consumo, 0) AS calc_consumo,
         IFNULL(m.id_registro, '0000000000') AS id_registro, ope_fecha(m.fec_medida) AS fecmedida,
         IF(LENGTH(ope_orden_facturada(p_servicio, m.id_registro)) > 0, 1, 0) AS recibo,
         IFNULL(m.monto_facturar, 0) AS monto_facturar
    FROM (SELECT id_periodo FROM prg_periodo
          UNION SELECT id_periodo FROM gen_consumo_electrico WHERE p_servicio = 'L' AND id_puesto = p_id_puesto
          UNION SELECT id_periodo FROM gen_consumo_agua WHERE p_servicio = 'A' AND id_puesto = p_id_puesto) t
    LEFT JOIN (SELECT id_registro, id_periodo, medida, calc_consumo, fec_medida, monto_facturar
                 FROM gen_consumo_electrico WHERE p_servicio = 'L' AND id_puesto = p_id_puesto
               UNION ALL
               SELECT id_registro, id_periodo, medida, calc_consumo, fec_medida, monto_facturar
                 FROM gen_consumo_agua WHERE p_servicio = 'A' AND id_puesto = p_id_puesto) m
      ON m.id_periodo = t.id_periodo
   ORDER BY t.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS gen_registro_medidas_x_puesto $$
CREATE PROCEDURE gen_registro_medidas_x_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  CALL ope_historial_medidas('L', p_id_puesto);
END $$

DROP PROCEDURE IF EXISTS gen_registro_amedidas_x_puesto $$
CREATE PROCEDURE gen_registro_amedidas_x_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  CALL ope_historial_medidas('A', p_id_puesto);
END $$

-- ---------------------------------------------------------------- a reading's billed mark

-- The one rule of a reading's billed mark, shared by every writer of readings and every builder
-- of orders. A reading is billed when its id_detrec names the order line that billed it, or (rows
-- billed before every builder stamped the reading) when a line names it. The mark is read only on
-- the locked row and stamped in the transaction that writes the line, so two writers never both
-- see a reading unbilled. Locks, in this order (docs/datos.md): the stalls in key order, then
-- their readings; nobody locks a reading without holding its stall, so the readings of one stall
-- are never contended and their own order does not matter.

-- The readings a writer is about to bill or rewrite: the caller fills tmp_ope_tomas (servicio 'L'
-- or 'A', id_registro, n its own position) and reads back libre (1 = unbilled, locked) after
-- ope_tomar_lecturas; id_det is the line a builder stamps with ope_marcar_lecturas.
DROP PROCEDURE IF EXISTS ope_crear_tomas $$
CREATE PROCEDURE ope_crear_tomas()
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_tomas;
  CREATE TEMPORARY TABLE tmp_ope_tomas (
    servicio    CHAR(1)     NOT NULL,
    id_registro VARCHAR(10) NOT NULL,
    n           INT         NOT NULL DEFAULT 0,
    libre       INT         NOT NULL DEFAULT 0,
    id_det      VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (servicio, id_registro)
  ) ENGINE=MEMORY;
END $$

-- Locks the stalls named in tmp_ope_puestos (id_puesto), in key order, in one statement: the
-- first step of every writer of readings.
DROP PROCEDURE IF EXISTS ope_bloquear_puestos $$
CREATE PROCEDURE ope_bloquear_puestos()
BEGIN
  DECLARE v INT;
  SELECT COUNT(*) INTO v FROM tmp_ope_puestos k STRAIGHT_JOIN gen_puestos p ON p.id_puesto = k.id_puesto FOR UPDATE;
END $$

-- Locks the readings of tmp_ope_tomas (electricity, then water) and sets libre: 1
-- unbilled, 0 billed, -1 no such reading, the mark read on the row as locked (the latest committed version). Runs
-- inside the caller's transaction, after the caller locked the readings' stalls.
DROP PROCEDURE IF EXISTS ope_tomar_lecturas $$
CREATE PROCEDURE ope_tomar_lecturas()
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_libres;
  CREATE TEMPORARY TABLE tmp_ope_libres (servicio CHAR(1) NOT NULL, id_registro VARCHAR(10) NOT NULL,
                                         PRIMARY KEY (servicio, id_registro)) ENGINE=MEMORY;
  INSERT INTO tmp_ope_libres (servicio, id_registro)
  SELECT STRAIGHT_JOIN 'L', c.id_registro
    FROM tmp_ope_tomas t JOIN gen_consumo_electrico c ON c.id_registro = t.id_registro
   WHERE t.servicio = 'L' AND c.id_detrec = ''
     AND NOT EXISTS (SELECT 1 FROM cja_recibo_det d WHERE d.id_medluz = c.id_registro)
     FOR UPDATE;
  INSERT INTO tmp_ope_libres (servicio, id_registro)
  SELECT STRAIGHT_JOIN 'A', c.id_registro
    FROM tmp_ope_tomas t JOIN gen_consumo_agua c ON c.id_registro = t.id_registro
   WHERE t.servicio = 'A' AND c.id_detrec = ''
     AND NOT EXISTS (SELECT 1 FROM cja_recibo_det d WHERE d.id_medagua = c.id_registro)
     FOR UPDATE;
  UPDATE tmp_ope_tomas t LEFT JOIN tmp_ope_libres l ON l.servicio = t.servicio AND l.id_registro = t.id_registro
     SET t.libre = (l.id_registro IS NOT NULL);
  DROP TEMPORARY TABLE tmp_ope_libres;
  -- A reading that is gone is no billed one: -1.
  UPDATE tmp_ope_tomas t SET t.libre = -1
   WHERE t.libre = 0 AND NOT EXISTS (SELECT 1 FROM gen_consumo_electrico c WHERE t.servicio = 'L' AND c.id_registro = t.id_registro)
     AND NOT EXISTS (SELECT 1 FROM gen_consumo_agua c WHERE t.servicio = 'A' AND c.id_registro = t.id_registro);
END $$

-- Stamps each taken reading with the line that bills it (tmp_ope_tomas.id_det, '' = not billed),
-- in the builder's transaction. Only a reading found unbilled under the lock is stamped.
DROP PROCEDURE IF EXISTS ope_marcar_lecturas $$
CREATE PROCEDURE ope_marcar_lecturas()
BEGIN
  UPDATE tmp_ope_tomas t STRAIGHT_JOIN gen_consumo_electrico c ON c.id_registro = t.id_registro
     SET c.id_detrec = t.id_det
   WHERE t.servicio = 'L' AND t.libre = 1 AND t.id_det <> '';
  UPDATE tmp_ope_tomas t STRAIGHT_JOIN gen_consumo_agua c ON c.id_registro = t.id_registro
     SET c.id_detrec = t.id_det
   WHERE t.servicio = 'A' AND t.libre = 1 AND t.id_det <> '';
END $$

-- A reading corrected by a per-stall editor ('L' electricity, 'A' water): only the columns named
-- in p_columnas (a comma list of cambio_medidor, med_anterior, medida, fec_medida, id_userreg,
-- monto_tarif, calc_consumo, monto_facturar) take the value given; every other column, the billed
-- mark first of all, keeps what is stored. The stall and the reading are locked before the mark is
-- read; a billed reading is refused and left as it is.
DROP PROCEDURE IF EXISTS ope_modificar_lectura $$
CREATE PROCEDURE ope_modificar_lectura(IN p_servicio CHAR(1), IN p_id_registro VARCHAR(10), IN p_columnas VARCHAR(200),
  IN p_cambio_medidor INT, IN p_med_anterior DECIMAL(12,2), IN p_medida DECIMAL(12,2), IN p_fec_medida DATE,
  IN p_id_userreg VARCHAR(10), IN p_monto_tarif DECIMAL(12,4), IN p_calc_consumo DECIMAL(12,2),
  IN p_monto_facturar DECIMAL(16,6))
BEGIN
  DECLARE v_id VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_registro, ''));
  DECLARE v_c VARCHAR(200) DEFAULT REPLACE(IFNULL(p_columnas, ''), ' ', '');
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_libre INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos, tmp_ope_tomas;
    RESIGNAL;
  END;
  IF p_servicio NOT IN ('L', 'A') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servicio de medida desconocido';
  END IF;
  SET v_puesto = IF(p_servicio = 'L', (SELECT id_puesto FROM gen_consumo_electrico WHERE id_registro = v_id),
                                      (SELECT id_puesto FROM gen_consumo_agua WHERE id_registro = v_id));
  IF v_puesto IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de medida no existe';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos;
  CREATE TEMPORARY TABLE tmp_ope_puestos (id_puesto VARCHAR(5) NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmp_ope_puestos VALUES (v_puesto);
  CALL ope_crear_tomas();
  INSERT INTO tmp_ope_tomas (servicio, id_registro) VALUES (p_servicio, v_id);
  START TRANSACTION;
  CALL ope_bloquear_puestos();
  CALL ope_tomar_lecturas();
  SELECT libre INTO v_libre FROM tmp_ope_tomas;
  IF v_libre = -1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de medida no existe';
  END IF;
  IF v_libre <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La medida ya está facturada y no puede modificarse';
  END IF;
  IF p_servicio = 'L' THEN
    UPDATE gen_consumo_electrico
       SET cambio_medidor = IF(FIND_IN_SET('cambio_medidor', v_c), p_cambio_medidor, cambio_medidor),
           med_anterior = IF(FIND_IN_SET('med_anterior', v_c), p_med_anterior, med_anterior),
           medida = IF(FIND_IN_SET('medida', v_c), p_medida, medida),
           fec_medida = IF(FIND_IN_SET('fec_medida', v_c), p_fec_medida, fec_medida),
           id_userreg = IF(FIND_IN_SET('id_userreg', v_c), TRIM(p_id_userreg), id_userreg),
           monto_tarif = IF(FIND_IN_SET('monto_tarif', v_c), p_monto_tarif, monto_tarif),
           calc_consumo = IF(FIND_IN_SET('calc_consumo', v_c), p_calc_consumo, calc_consumo),
           monto_facturar = IF(FIND_IN_SET('monto_facturar', v_c), p_monto_facturar, monto_facturar)
     WHERE id_registro = v_id;
  ELSE
    UPDATE gen_consumo_agua
       SET cambio_medidor = IF(FIND_IN_SET('cambio_medidor', v_c), p_cambio_medidor, cambio_medidor),
           med_anterior = IF(FIND_IN_SET('med_anterior', v_c), p_med_anterior, med_anterior),
           medida = IF(FIND_IN_SET('medida', v_c), p_medida, medida),
           fec_medida = IF(FIND_IN_SET('fec_medida', v_c), p_fec_medida, fec_medida),
           id_userreg = IF(FIND_IN_SET('id_userreg', v_c), TRIM(p_id_userreg), id_userreg),
           monto_tarif = IF(FIND_IN_SET('monto_tarif', v_c), p_monto_tarif, monto_tarif),
           calc_consumo = IF(FIND_IN_SET('calc_consumo', v_c), p_calc_consumo, calc_consumo),
           monto_facturar = IF(FIND_IN_SET('monto_facturar', v_c), p_monto_facturar, monto_facturar)
     WHERE id_registro = v_id;
  END IF;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos, tmp_ope_tomas;
END $$

-- ---------------------------------------------------------------- a sheet's rows in one call

-- Readings of a period sheet ('L' electricity, 'A' water), a block of rows in one call and one
-- transaction (a single reading is a block of one). p_filas: a JSON array of rows, each
-- [id_registro, id_puesto, id_periodo, cambio_medidor, med_anterior, medida, fec_medida] in the
-- gateway's text forms. Per row: a new identifier from the drawer when id_registro is empty (the
-- new rows' identifiers drawn in one step, in the array's order), else the record named is
-- rewritten (its stall, period, billed mark stay as stored); the tariff in force of the concept
-- now; consumption = reading - previous (at the column's two places); amount = tariff x
-- consumption. The stalls and then the named readings are locked before their billed mark is
-- read: a reading already on an order is refused and keeps its amount and link. A refused row
-- leaves nothing of its block, counter included.
DROP PROCEDURE IF EXISTS ope_grabar_lectura_hoja $$
DROP PROCEDURE IF EXISTS ope_grabar_lecturas_hoja $$
CREATE PROCEDURE ope_grabar_lecturas_hoja(IN p_servicio CHAR(1), IN p_id_userreg VARCHAR(10),
  IN p_id_concepto VARCHAR(4), IN p_filas LONGTEXT)
BEGIN
  DECLARE v_nuevas INT;
  DECLARE v_ultimo BIGINT DEFAULT 0;
  DECLARE v_prefijo VARCHAR(5) DEFAULT '';
  DECLARE v_ancho INT DEFAULT 0;
  DECLARE v_tarifa DECIMAL(16,6);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_lecturas_hoja, tmp_ope_puestos, tmp_ope_tomas;
    RESIGNAL;
  END;
  IF p_servicio NOT IN ('L', 'A') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servicio de medida desconocido';
  END IF;
  IF JSON_VALID(p_filas) IS NOT TRUE OR JSON_TYPE(p_filas) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Las medidas a grabar no tienen la forma esperada';
  END IF;
  -- The block's rows read once, in the columns' own types (the texts convert as bound parameters do).
  DROP TEMPORARY TABLE IF EXISTS tmp_lecturas_hoja;
  CREATE TEMPORARY TABLE tmp_lecturas_hoja (n INT PRIMARY KEY, id_registro VARCHAR(10), id_puesto VARCHAR(5),
    id_periodo VARCHAR(6), cambio_medidor INT, med_anterior DECIMAL(12,2), medida DECIMAL(12,2), fec_medida DATE,
    consumo DECIMAL(12,2)) ENGINE=MEMORY;
  INSERT INTO tmp_lecturas_hoja
  SELECT j.n, TRIM(IFNULL(j.id_registro, '')), j.id_puesto, j.id_periodo, CAST(j.cambio_medidor AS DECIMAL(12,2)),
         CAST(j.med_anterior AS DECIMAL(12,2)), CAST(j.medida AS DECIMAL(12,2)), CAST(j.fec_medida AS DATE),
         CAST(j.medida AS DECIMAL(12,2)) - CAST(j.med_anterior AS DECIMAL(12,2))
    FROM JSON_TABLE(p_filas, '$[*]' COLUMNS (
           n FOR ORDINALITY,
           id_registro VARCHAR(30) PATH '$[0]' ERROR ON EMPTY,
           id_puesto VARCHAR(30) PATH '$[1]' ERROR ON EMPTY,
           id_periodo VARCHAR(30) PATH '$[2]' ERROR ON EMPTY,
           cambio_medidor VARCHAR(40) PATH '$[3]' ERROR ON EMPTY,
           med_anterior VARCHAR(40) PATH '$[4]' ERROR ON EMPTY,
           medida VARCHAR(40) PATH '$[5]' ERROR ON EMPTY,
           fec_medida VARCHAR(30) PATH '$[6]' ERROR ON EMPTY)) j;
  -- The stalls of the block (a named reading's as stored) and the named readings.
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos;
  CREATE TEMPORARY TABLE tmp_ope_puestos (id_puesto VARCHAR(5) NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  CALL ope_crear_tomas();
  INSERT INTO tmp_ope_tomas (servicio, id_registro, n) SELECT p_servicio, id_registro, n FROM tmp_lecturas_hoja
   WHERE id_registro <> '';
  INSERT IGNORE INTO tmp_ope_puestos (id_puesto) SELECT id_puesto FROM tmp_lecturas_hoja WHERE id_registro = '';
  IF p_servicio = 'L' THEN
    INSERT IGNORE INTO tmp_ope_puestos (id_puesto)
    SELECT c.id_puesto FROM tmp_ope_tomas t JOIN gen_consumo_electrico c ON c.id_registro = t.id_registro;
  ELSE
    INSERT IGNORE INTO tmp_ope_puestos (id_puesto)
    SELECT c.id_puesto FROM tmp_ope_tomas t JOIN gen_consumo_agua c ON c.id_registro = t.id_registro;
  END IF;
  START TRANSACTION;
  CALL ope_bloquear_puestos();
  CALL ope_tomar_lecturas();
  IF EXISTS (SELECT 1 FROM tmp_ope_tomas WHERE libre = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La medida ya está facturada y no puede modificarse';
  END IF;
  SELECT COUNT(*) INTO v_nuevas FROM tmp_lecturas_hoja WHERE id_registro = '';
  IF v_nuevas > 0 THEN
    CALL gen_nuevos_indices(IF(p_servicio = 'L', 'OPE01', 'OPE02'), v_nuevas, v_ultimo, v_prefijo, v_ancho);
  END IF;
  -- The value in force, as cja_obtener_valor_actual_concepto gives it; 0 when none.
  SET v_tarifa = IFNULL((SELECT monto FROM cja_seteo_conceptos WHERE id_concepto = TRIM(p_id_concepto) AND estado = 1
                          ORDER BY fec_inicio DESC, id_registro DESC LIMIT 1), 0);
  -- The same two writes over each service's table.
  IF p_servicio = 'L' THEN
    UPDATE gen_consumo_electrico c JOIN tmp_lecturas_hoja f ON c.id_registro = f.id_registro
       SET c.cambio_medidor = f.cambio_medidor, c.med_anterior = f.med_anterior, c.medida = f.medida,
           c.fec_medida = f.fec_medida, c.id_userreg = p_id_userreg, c.monto_tarif = v_tarifa,
           c.calc_consumo = f.consumo, c.monto_facturar = v_tarifa * f.consumo;
    INSERT INTO gen_consumo_electrico (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                              id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar)
    SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_nuevas + ROW_NUMBER() OVER (ORDER BY f.n)), f.id_puesto,
           f.cambio_medidor, f.id_periodo, f.med_anterior, f.medida, f.fec_medida, p_id_userreg, '', v_tarifa,
           f.consumo, v_tarifa * f.consumo
      FROM tmp_lecturas_hoja f WHERE f.id_registro = '' ORDER BY f.n;
  ELSE
    UPDATE gen_consumo_agua c JOIN tmp_lecturas_hoja f ON c.id_registro = f.id_registro
       SET c.cambio_medidor = f.cambio_medidor, c.med_anterior = f.med_anterior, c.medida = f.medida,
           c.fec_medida = f.fec_medida, c.id_userreg = p_id_userreg, c.monto_tarif = v_tarifa,
           c.calc_consumo = f.consumo, c.monto_facturar = v_tarifa * f.consumo;
    INSERT INTO gen_consumo_agua (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                              id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar)
    SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_nuevas + ROW_NUMBER() OVER (ORDER BY f.n)), f.id_puesto,
           f.cambio_medidor, f.id_periodo, f.med_anterior, f.medida, f.fec_medida, p_id_userreg, '', v_tarifa,
           f.consumo, v_tarifa * f.consumo
      FROM tmp_lecturas_hoja f WHERE f.id_registro = '' ORDER BY f.n;
  END IF;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_lecturas_hoja, tmp_ope_puestos, tmp_ope_tomas;
END $$

DELIMITER ;
