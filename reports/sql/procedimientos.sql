-- Reports and management exports: the server-side queries of the report builders
-- (datos::Reportes) and of the management service (datos::Gerencia). Each returns the columns its
-- builder reads by position; what they select beyond those columns is written above each one.
DELIMITER $$

-- The member roll. A member is a person flagged `socio` whose identifier is a member code ("S"...).
-- `edad` is the whole years today (0 without a birth date), a number so that the roll sorts by it;
-- `estado` is the state's code in words where the system knows it (the new member "00", the
-- active state of parameter per01), else the code itself; `totaporta` is the contribution carried
-- over at a liquidation plus what was paid of the monthly contribution concept (parameter cja09);
-- `codinterno` is the stall of the member's active member link (kind "S"), blank without one.
-- The server's order is by identifier.
DROP PROCEDURE IF EXISTS gen_padron_socios $$
CREATE PROCEDURE gen_padron_socios()
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  DECLARE v_activo VARCHAR(2) DEFAULT gen_parametro('per01');
  DECLARE v_hoy DATE DEFAULT CURDATE();
  SELECT p.id_persona, p.numdni, p.numruc,
         gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''))) AS nomape,
         p.sexo,
         IF(YEAR(p.fecnac) <= 1900, 0, TIMESTAMPDIFF(YEAR, p.fecnac, v_hoy)) AS edad,
         p.folio,
         CASE WHEN p.id_estado = '00' THEN 'NUEVO'
              WHEN p.id_estado <> '' AND p.id_estado = v_activo THEN 'ACTIVO'
              ELSE p.id_estado END AS estado,
         CAST(IFNULL(l.monto_acumulado, 0) + IFNULL(a.pagado, 0) AS DECIMAL(12,2)) AS totaporta,
         IFNULL(v.codinterno, '') AS codinterno
    FROM gen_personas p
    LEFT JOIN gen_liquida_socio l ON l.id_socio = p.id_persona
    LEFT JOIN (SELECT c.id_persona, SUM(d.monto - d.saldo) AS pagado
                 FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                WHERE c.tipo_recibo = 'I' AND d.id_concepto = v_aporte
                GROUP BY c.id_persona) a ON a.id_persona = p.id_persona
    LEFT JOIN (SELECT s.id_socio, g.codinterno,
                      ROW_NUMBER() OVER (PARTITION BY s.id_socio ORDER BY s.fec_asigna DESC, s.id_registro DESC) AS orden
                 FROM gen_socio_puesto s JOIN gen_puestos g ON g.id_puesto = s.id_puesto
                WHERE s.estado = 1 AND s.tipo = 'S') v ON v.id_socio = p.id_persona AND v.orden = 1
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
   ORDER BY p.id_persona;
END $$

-- The persons who sign for a summons: every member ("S", as the roll counts them) and every
-- person flagged `inquilino` ("A"); a person who is both comes once of each kind. The screen
-- leaves out blank names and repeated rows and orders each part itself.
DROP PROCEDURE IF EXISTS prg_varios_lista_para_firmar $$
CREATE PROCEDURE prg_varios_lista_para_firmar()
BEGIN
  SELECT p.id_persona AS id_socio, p.numdni, gen_apenom(p.apepat, p.apemat, p.nombres) AS persona, 'S' AS tipo
    FROM gen_personas p
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
  UNION ALL
  SELECT p.id_persona AS id_socio, p.numdni, gen_apenom(p.apepat, p.apemat, p.nombres) AS persona, 'A' AS tipo
    FROM gen_personas p
   WHERE p.inquilino = 1
   ORDER BY tipo DESC, id_socio;
END $$

-- ---------------------------------------------------------------- orders, debts, issued documents

-- The printed collection order: one row per line, the header's data on every row (payer as
-- recorded on the order, else the person's name; the stall's code; the period's name).
DROP PROCEDURE IF EXISTS ctrcobro_rpt_orden $$
CREATE PROCEDURE ctrcobro_rpt_orden(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT c.id_registro, CONCAT(c.serie, ' - ', c.correlativo) AS orden,
         IF(c.tipo_recibo = 'E', 'EGRESO', 'INGRESO') AS tipo_orden, c.fecemision, c.fvencimiento, c.id_persona,
         c.numdni, c.ruc,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS persona,
         IFNULL(pu.codinterno, '') AS puesto, IFNULL(pe.nomperiodo, c.id_periodo) AS periodo, c.glosa,
         CAST(c.monto AS DECIMAL(12,2)) AS total, CAST(c.saldo AS DECIMAL(12,2)) AS saldo_total,
         d.id_concepto, IFNULL(k.desc_larga, '') AS concepto, IFNULL(pl.nomperiodo, d.id_periodo) AS periodo_linea,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN prg_periodo pl ON pl.id_periodo = d.id_periodo
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- A person's pending debts: every line of the person's income orders with a balance above 0.00,
-- with its order, stall (empty for an order without stall) and period (the line's, else the
-- order's). The builder sorts them.
DROP PROCEDURE IF EXISTS deudas_x_persona $$
CREATE PROCEDURE deudas_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT c.idpuesto AS id_puesto, IFNULL(pu.codinterno, '') AS desc_puesto, IFNULL(k.desc_larga, '') AS desc_concepto,
         IF(d.id_periodo = '', c.id_periodo, d.id_periodo) AS id_periodo,
         IFNULL(pe.nomperiodo, IF(d.id_periodo = '', c.id_periodo, d.id_periodo)) AS nomperiodo,
         CONCAT(c.serie, ' - ', c.correlativo) AS orden, c.fecemision, c.fvencimiento,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo,
         TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)) AS persona, c.id_persona, d.id_registro
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I' AND d.saldo > 0;
END $$

-- Whether an issued document is electronic: factelect 1 when its type goes to the tax authority.
DROP PROCEDURE IF EXISTS rpt_tipo_documento_emitido $$
CREATE PROCEDURE rpt_tipo_documento_emitido(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT IF(IFNULL(t.envsunat, 0) = 1, 1, 0) AS factelect, h.id_doctrib
    FROM ctb_docemitidos_cab h
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento);
END $$

-- The printed issued document: one row per valid line, the header's data on every row.
DROP PROCEDURE IF EXISTS rpt_docemitido $$
CREATE PROCEDURE rpt_docemitido(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, '') AS documento, CONCAT(h.serie, ' - ', h.correlativo) AS numero,
         h.fec_emision, h.id_persona, h.numdni, h.numruc, h.razsocial, h.glosa,
         CAST(h.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(h.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(h.total AS DECIMAL(12,2)) AS total_doc, CAST(h.monto_recibido AS DECIMAL(12,2)) AS recibido,
         CAST(h.monto_vuelto AS DECIMAL(12,2)) AS vuelto, d.id_concepto,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(d.desc_concepto), ''), NULLIF(TRIM(d.adicional_concepto), ''))) AS concepto,
         CAST(d.total AS DECIMAL(12,2)) AS total
    FROM ctb_docemitidos_cab h
    JOIN ctb_docemitidos_det d ON d.id_documento = h.id_documento AND d.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- The printed image of an electronic document: its lines with the tax split and the document's
-- authority status.
DROP PROCEDURE IF EXISTS rpt_docfe $$
CREATE PROCEDURE rpt_docfe(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, '') AS documento, IFNULL(t.cod_sunat, '') AS cod_sunat,
         CONCAT(h.serie, '-', h.correlativo) AS numero, h.fec_emision, h.id_persona, h.numdni, h.numruc, h.razsocial,
         CAST(h.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(h.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(h.total AS DECIMAL(12,2)) AS total_doc, h.estado_sunat, d.id_concepto,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(d.desc_concepto), ''), NULLIF(TRIM(d.adicional_concepto), ''))) AS concepto,
         CAST(d.subtotal AS DECIMAL(12,2)) AS subtotal, CAST(d.impuesto AS DECIMAL(12,2)) AS impuesto,
         CAST(d.total AS DECIMAL(12,2)) AS total
    FROM ctb_docemitidos_cab h
    JOIN ctb_docemitidos_det d ON d.id_documento = h.id_documento AND d.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- The payment commitment of a fractioning: one row per instalment in its order, each with the
-- agreement (id, date, person, amount financed, instalments) and the order raised for it once
-- billed (series-number; empty while pending).
DROP PROCEDURE IF EXISTS rpt_cronograma_fraccionamiento $$
CREATE PROCEDURE rpt_cronograma_fraccionamiento(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT r.id_refinac, r.fecha, r.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS apenom,
         IFNULL(p.numdni, '') AS numdni, r.monto_total, r.numletra, q.numcuota,
         IF(q.numcuota = 0, 'CUOTA INICIAL', CONCAT('CUOTA ', LPAD(q.numcuota, 2, '0'))) AS descripcion,
         q.fecprograc, q.monto, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden
    FROM cja_refinac_cab r
    JOIN cja_refinac_cuotas q ON q.id_refinac = r.id_refinac
    LEFT JOIN gen_personas p ON p.id_persona = r.id_persona
    LEFT JOIN cja_recibo_det d ON d.id_registro = q.id_documento AND q.id_documento <> ''
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE r.id_refinac = TRIM(p_id_refinac)
   ORDER BY q.numcuota, q.id_registro;
END $$

-- ---------------------------------------------------------------- metering outputs
-- The stalls are those of the metering lists (ope_tmp_puestos of metering/sql): active stalls
-- with a holder. A stall takes a service here when it has a connection to the cooperative's own
-- meter, working or not (ope_toma_servicio with funciona 1), as readings are entered for it.

-- The stalls of the yearly control: those that take electricity or water, by internal code;
-- medluz and medagua "1" when the stall takes that service, "0" when not.
DROP PROCEDURE IF EXISTS gen_puestos_para_servicios $$
CREATE PROCEDURE gen_puestos_para_servicios()
BEGIN
  CALL ope_tmp_puestos();
  SELECT id_puesto, codinterno AS codigo_interno, persona, CAST(luz_ent AS CHAR) AS medluz,
         CAST(agua_ent AS CHAR) AS medagua
    FROM ope_tmp_puestos
   WHERE id_socio <> '' AND (luz_ent = 1 OR agua_ent = 1)
   ORDER BY codinterno, id_puesto;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- A session's discount log: the discounts granted in the session (as the closing's discount
-- section counts them), each with the order, the concept, the line's amount before the discount, the discount, the
-- justification and who granted it; the session's fund and dates on every row. Oldest first.
DROP PROCEDURE IF EXISTS rpt_bitacora_dsctos $$
CREATE PROCEDURE rpt_bitacora_dsctos(IN p_id_control VARCHAR(10))
BEGIN
  SELECT b.fecregistro, b.hora, IFNULL(CONCAT(o.serie, '-', o.correlativo), '') AS documento,
         COALESCE(NULLIF(o.rsocial, ''), gen_apenom(pe.apepat, pe.apemat, pe.nombres), '') AS persona,
         IFNULL(k.desc_larga, '') AS desc_concepto,
         IFNULL(x.monto, 0) AS monto_original, ABS(IFNULL(d.monto, 0)) AS monto_descuento, b.justifica,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario), '') AS generado_x,
         c.id_control, f.descripcion AS desc_fondo, c.fecha_apertura, c.fecha_cierre, b.id_registro
    FROM cja_bitacora_descuentos b
    JOIN cja_control_caja c ON c.id_control = TRIM(p_id_control)
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
    LEFT JOIN cja_recibo_det x ON x.id_registro = b.id_reg_origen_dscto
    LEFT JOIN cja_recibo_cab o ON o.id_registro = x.id_cabecera
    LEFT JOIN gen_personas pe ON pe.id_persona = o.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = x.id_concepto
    LEFT JOIN cja_recibo_det d ON d.id_registro = b.id_reg_descuento
    LEFT JOIN seg_usuarios u ON u.id_usuario = b.id_user
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   WHERE b.id_control = c.id_control
   ORDER BY b.fecregistro, b.hora, b.id_registro;
END $$

-- Every reading of the year's periods, both services ("L", "A"), with the order line that bills
-- it (the line naming the reading, else the line the reading names): the line's amount
-- (facturado) and balance, its order as series and number, and the latest valid issued document
-- that paid the line (doccobro), '' and 0 when none.
DROP PROCEDURE IF EXISTS gen_consumos_serv_x_anio $$
CREATE PROCEDURE gen_consumos_serv_x_anio(IN p_anio VARCHAR(4))
BEGIN
  DECLARE v_desde VARCHAR(6) DEFAULT CONCAT(p_anio, '01');
  DECLARE v_hasta VARCHAR(6) DEFAULT CONCAT(p_anio, '12');
  SELECT r.tipo, r.id_puesto, r.id_periodo, r.fec_medida, r.med_anterior, r.medida, r.calc_consumo,
         r.monto_facturar, IFNULL(d.monto, 0) AS facturado, IFNULL(d.saldo, 0) AS saldo,
         IFNULL(CONCAT(TRIM(c.serie), '-', TRIM(c.correlativo)), '') AS orden_cobro,
         IFNULL((SELECT CONCAT(TRIM(x.serie), '-', TRIM(x.correlativo))
                   FROM ctb_docemitidos_det y JOIN ctb_docemitidos_cab x ON x.id_documento = y.id_documento
                  WHERE y.id_detorden = d.id_registro AND x.estado = 1 AND y.estado = 1
                  ORDER BY x.fec_emision DESC, x.id_documento DESC LIMIT 1), '') AS doccobro
    FROM (SELECT 'L' AS tipo, e.id_puesto, e.id_periodo, e.fec_medida, e.med_anterior, e.medida, e.calc_consumo,
                 e.monto_facturar,
                 IFNULL((SELECT MIN(l.id_registro) FROM cja_recibo_det l WHERE l.id_medluz = e.id_registro),
                        NULLIF(TRIM(e.id_detrec), '')) AS linea
            FROM gen_consumo_electrico e WHERE e.id_periodo BETWEEN v_desde AND v_hasta
          UNION ALL
          SELECT 'A', a.id_puesto, a.id_periodo, a.fec_medida, a.med_anterior, a.medida, a.calc_consumo,
                 a.monto_facturar,
                 IFNULL((SELECT MIN(l.id_registro) FROM cja_recibo_det l WHERE l.id_medagua = a.id_registro),
                        NULLIF(TRIM(a.id_detrec), ''))
            FROM gen_consumo_agua a WHERE a.id_periodo BETWEEN v_desde AND v_hasta) r
    LEFT JOIN cja_recibo_det d ON d.id_registro = r.linea
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   ORDER BY r.id_puesto, r.id_periodo, r.tipo;
END $$

-- The periods of a year in the period table, in order.
DROP PROCEDURE IF EXISTS gen_periodos_x_anio $$
CREATE PROCEDURE gen_periodos_x_anio(IN p_anio VARCHAR(4))
BEGIN
  SELECT id_periodo, nomperiodo FROM prg_periodo
   WHERE id_periodo BETWEEN CONCAT(p_anio, '01') AND CONCAT(p_anio, '12')
   ORDER BY id_periodo;
END $$

-- One stall's consumption history: the stall block on every row (as the stall register shows
-- it, gen_padron_puestos of members/sql, with its current holder and the kind of link) and one
-- period per row, oldest first, every period the stall has an electricity or water reading in
-- (0 for the service without a reading). No reading: no rows.
DROP PROCEDURE IF EXISTS consumo_puestos $$
CREATE PROCEDURE consumo_puestos(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT p.codinterno, p.descripcion AS desc_puesto, p.numpuesto,
         IF(p.tgrasa IN ('A', 'B'), 'SI', 'NO') AS afec_tgrasa,
         CASE p.tgrasa WHEN 'A' THEN 'PAGO DE TARIFA 01' WHEN 'B' THEN 'PAGO DE TARIFA 02'
                       ELSE 'NO AFECTO A PAGO' END AS tarif_tgrasa,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS asignado,
         CASE s.tipo WHEN 'S' THEN 'ASIGNADO' WHEN 'A' THEN 'ALQUILADO' ELSE 'LIBRE' END AS tipo_asignacion,
         IF(p.cnxelect = 1, 'SI', 'NO') AS conex_luz, gen_desc_medidor(p.medluz) AS origen_medluz,
         IF(p.mlfunciona = 1, 'SI', 'NO') AS ml_funciona,
         IF(p.cnxagua = 1, 'SI', 'NO') AS conex_agua, gen_desc_medidor(p.medagua) AS origen_medagua,
         IF(p.mafunciona = 1, 'SI', 'NO') AS ma_funciona,
         t.id_periodo, ope_nombre_periodo(t.id_periodo) AS nomperiodo,
         IFNULL(e.med_anterior, 0) AS ml_medanterior, IFNULL(e.medida, 0) AS ml_medactual,
         IFNULL(e.calc_consumo, 0) AS ml_calconsumo,
         IFNULL(a.med_anterior, 0) AS ma_medanterior, IFNULL(a.medida, 0) AS ma_medactual,
         IFNULL(a.calc_consumo, 0) AS ma_calconsumo
    FROM (SELECT id_periodo FROM gen_consumo_electrico WHERE id_puesto = p_id_puesto
          UNION SELECT id_periodo FROM gen_consumo_agua WHERE id_puesto = p_id_puesto) t
    JOIN gen_puestos p ON p.id_puesto = p_id_puesto
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = p_id_puesto AND e.id_periodo = t.id_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = p_id_puesto AND a.id_periodo = t.id_periodo
   ORDER BY t.id_periodo;
END $$

-- The sheet the meter readers carry: every stall of a reading round (ope_lista_tomar_medida of
-- metering/sql: a working meter of the cooperative's own), with its holder and the last reading
-- of each service it takes (luz, agua 1; NULL for one it does not take). The screen orders it.
DROP PROCEDURE IF EXISTS rpt_lista_toma_medida $$
CREATE PROCEDURE rpt_lista_toma_medida()
BEGIN
  CALL ope_tmp_puestos();
  SELECT id_puesto, codinterno AS desc_puesto, id_socio, persona AS responsable, luz, agua,
         IF(luz = 1, ope_medida_anterior('L', id_puesto, '999999'), NULL) AS ultima_luz,
         IF(agua = 1, ope_medida_anterior('A', id_puesto, '999999'), NULL) AS ultima_agua
    FROM ope_tmp_puestos
   WHERE id_socio <> '' AND (luz = 1 OR agua = 1)
   ORDER BY codinterno;
  DROP TEMPORARY TABLE IF EXISTS ope_tmp_puestos;
END $$

-- The concept catalogue: every concept with its kind, how its amount is computed, its flags and
-- the amount in force (0 and no start while it has no set), income first, then by id.
DROP PROCEDURE IF EXISTS rpt_catalogo_conceptos $$
CREATE PROCEDURE rpt_catalogo_conceptos()
BEGIN
  SELECT k.id_concepto, k.desc_larga, k.desc_corta,
         CASE WHEN k.ingreso = 1 AND k.egreso = 1 THEN 'INGRESO / EGRESO' WHEN k.ingreso = 1 THEN 'INGRESO'
              WHEN k.egreso = 1 THEN 'EGRESO' ELSE '' END AS tipo,
         CASE k.tipo_calculo WHEN 'M' THEN 'VARIABLE' WHEN 'L' THEN 'POR LECTURA' WHEN 'A' THEN 'POR DIA'
                             WHEN 'F' THEN 'FIJO' ELSE '' END AS calculo,
         IF(k.afecto_impuesto = 1, 'SI', 'NO') AS impuesto, IF(k.afecto_recargo = 1, 'SI', 'NO') AS recargo,
         IF(k.ahorro = 1, 'SI', 'NO') AS ahorro, IF(k.estado = 1, 'ACTIVO', 'INACTIVO') AS estado,
         CAST(IFNULL(s.monto, 0) AS DECIMAL(12,2)) AS monto, s.fec_inicio
    FROM cja_conceptos k
    LEFT JOIN cja_seteo_conceptos s ON s.id_concepto = k.id_concepto AND s.estado = 1
   ORDER BY IF(k.ingreso = 1, 0, 1), k.id_concepto;
END $$

-- The posting rules by document type ("XXX": the rules that post collection orders): document,
-- concept, entry type, account with its name, side and value assigned.
DROP PROCEDURE IF EXISTS rpt_config_ctb_conceptos_documento $$
CREATE PROCEDURE rpt_config_ctb_conceptos_documento()
BEGIN
  SELECT r.id_doctrib, IF(r.id_doctrib = 'XXX', 'ORDEN DE COBRO', IFNULL(d.descripcion, '')) AS desc_documento,
         r.id_concepto, IFNULL(k.desc_larga, '') AS desc_concepto, r.id_tasiento,
         IFNULL(t.descripcion, '') AS desc_tasiento, r.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta,
         IF(r.columna = 'D', 'DEBE', 'HABER') AS columna,
         CASE r.valor_asigna WHEN 'A' THEN 'MONTO AFECTO' WHEN 'I' THEN 'IMPUESTO' ELSE 'MONTO TOTAL' END AS valor
    FROM ctb_cnfconceptos r
    LEFT JOIN ctb_doctributario d ON d.id_doctrib = r.id_doctrib
    LEFT JOIN cja_conceptos k ON k.id_concepto = r.id_concepto
    LEFT JOIN ctb_tipo_asientos t ON t.id_tipo_asiento = r.id_tasiento
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
   ORDER BY r.id_doctrib, r.id_concepto, r.id_tasiento, r.columna, r.id_registro;
END $$

-- The accounts each concept posts to, one row per posting that names an account (twelve zeros
-- name none), in the order of the posting steps.
DROP PROCEDURE IF EXISTS rpt_config_ctble_conceptos $$
CREATE PROCEDURE rpt_config_ctble_conceptos()
BEGIN
  SELECT x.id_concepto, x.desc_larga, x.orden, x.etapa, x.lado, x.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta
    FROM (SELECT c.id_concepto, IFNULL(k.desc_larga, '') AS desc_larga, p.orden, p.etapa, p.lado,
                 CASE p.orden WHEN 1 THEN c.db_provic_afecto WHEN 2 THEN c.db_provic_impuesto
                              WHEN 3 THEN c.hb_provic_afecto WHEN 4 THEN c.hb_provic_impuesto
                              WHEN 5 THEN c.db_provic_fracc WHEN 6 THEN c.hb_provic_fracc
                              WHEN 7 THEN c.hb_provic_frac_capital WHEN 8 THEN c.db_caja_afecto
                              WHEN 9 THEN c.hb_caja_afecto WHEN 10 THEN c.db_caja_ingreso
                              WHEN 11 THEN c.hb_caja_ing_impuesto WHEN 12 THEN c.hb_caja_ing_afecto
                              WHEN 13 THEN c.db_cta_banco WHEN 14 THEN c.db_reconoc ELSE c.hb_reconoc END AS id_cuenta
            FROM ctb_confg_conceptos c
            LEFT JOIN cja_conceptos k ON k.id_concepto = c.id_concepto
           CROSS JOIN (SELECT 1 AS orden, 'PROVISION AFECTO' AS etapa, 'DEBE' AS lado
                       UNION ALL SELECT 2, 'PROVISION IMPUESTO', 'DEBE' UNION ALL SELECT 3, 'PROVISION AFECTO', 'HABER'
                       UNION ALL SELECT 4, 'PROVISION IMPUESTO', 'HABER' UNION ALL SELECT 5, 'PROVISION FRACCIONAMIENTO', 'DEBE'
                       UNION ALL SELECT 6, 'PROVISION FRACCIONAMIENTO', 'HABER'
                       UNION ALL SELECT 7, 'PROVISION FRACC. CAPITAL', 'HABER' UNION ALL SELECT 8, 'MOVIMIENTO CAJA', 'DEBE'
                       UNION ALL SELECT 9, 'MOVIMIENTO CAJA', 'HABER' UNION ALL SELECT 10, 'CAJA INGRESO', 'DEBE'
                       UNION ALL SELECT 11, 'CAJA INGRESO IMPUESTO', 'HABER' UNION ALL SELECT 12, 'CAJA INGRESO AFECTO', 'HABER'
                       UNION ALL SELECT 13, 'CUENTA BANCO', 'DEBE' UNION ALL SELECT 14, 'RECONOCIMIENTO', 'DEBE'
                       UNION ALL SELECT 15, 'RECONOCIMIENTO', 'HABER') p) x
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = x.id_cuenta
   WHERE x.id_cuenta <> '000000000000' AND x.id_cuenta <> ''
   ORDER BY x.id_concepto, x.orden;
END $$

-- ---------------------------------------------------------------- older vouchers and expense receipts

-- An older voucher (ctb_doctrib_emite_cab) as printed: one row per line (its income lines in
-- ctb_doctrib_lineas), the header on every row.
-- `formato` picks the layout: "BL" for a sales invoice or receipt (tax-authority codes 01 and 03,
-- layout blfcventa), "RB" for the cooperative's own receipts that no authority numbers (code
-- "XX", layout recibo_ingegr), empty for any other type or a voucher without a type (not printed).
-- `anulado` 1 once the voucher is cancelled. A voucher without lines still gives its header row.
DROP PROCEDURE IF EXISTS rpt_emision_documento_trib $$
CREATE PROCEDURE rpt_emision_documento_trib(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT h.id_documento,
         CASE WHEN t.cod_sunat IN ('01', '03') THEN 'BL' WHEN t.cod_sunat = 'XX' THEN 'RB' ELSE '' END AS formato,
         IFNULL(t.descripcion, '') AS documento, CONCAT(h.serie, '-', h.numero) AS numero, h.fecemision,
         h.id_persona, h.numdni, h.numruc, h.razonsocial,
         CAST(h.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(h.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(h.total AS DECIMAL(12,2)) AS total_doc, CAST(h.monto_recibido AS DECIMAL(12,2)) AS recibido,
         CAST(h.vuelto_entregado AS DECIMAL(12,2)) AS vuelto, IF(a.id_documento IS NULL, 0, 1) AS anulado,
         IFNULL(d.id_registro, '') AS id_registro, IFNULL(d.id_concepto, '') AS id_concepto,
         IFNULL(NULLIF(TRIM(d.desc_larga), ''), IFNULL(k.desc_larga, '')) AS concepto,
         IFNULL(pe.nomperiodo, '') AS periodo,
         CAST(IFNULL(d.subtotal, 0) AS DECIMAL(12,2)) AS subtotal, CAST(IFNULL(d.impuesto, 0) AS DECIMAL(12,2)) AS impuesto,
         CAST(IFNULL(d.monto, 0) AS DECIMAL(12,2)) AS monto
    FROM ctb_doctrib_emite_cab h
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = h.id_documento AND a.tipo = 'I'
    LEFT JOIN ctb_doctrib_lineas d ON d.id_documento = h.id_documento AND d.tipo = 'I'
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_perafecta AND d.id_perafecta <> ''
   WHERE h.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- An older egress voucher (ctb_doctrib_recibe_cab) as printed: one row per voucher line written
-- under it (its egress lines in ctb_doctrib_lineas: the payouts of contracts and loans) with the
-- fund that paid it; the header on every row, and one header row alone when it has no line. The supporting
-- document reads "NINGUNO" when there was none (series "XXXX").
DROP PROCEDURE IF EXISTS rpt_recibo_egreso $$
CREATE PROCEDURE rpt_recibo_egreso(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT r.id_documento, CONCAT(r.serrecibo, '-', r.numrecibo) AS recibo, r.fecemision, r.id_persona, r.numdni,
         r.numruc, r.razonsocial,
         IF(r.serie = 'XXXX' OR r.serie = '', 'NINGUNO', IFNULL(t.descripcion, '')) AS doc_sustento,
         IF(r.serie = 'XXXX' OR r.serie = '', '', CONCAT(r.serie, '-', r.numero)) AS num_sustento,
         CAST(r.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(r.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(r.total AS DECIMAL(12,2)) AS total_doc, IF(a.id_documento IS NULL, 0, 1) AS anulado,
         IFNULL(d.id_registro, '') AS id_registro, IFNULL(d.id_concepto, '') AS id_concepto,
         IFNULL(NULLIF(TRIM(d.desc_larga), ''), IFNULL(k.desc_larga, '')) AS concepto,
         IFNULL(f.descripcion, '') AS fondo, CAST(IFNULL(d.monto, 0) AS DECIMAL(12,2)) AS monto
    FROM ctb_doctrib_recibe_cab r
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = r.id_doctrib
    LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = r.id_documento AND a.tipo = 'E'
    LEFT JOIN ctb_doctrib_lineas d ON d.id_documento = r.id_documento AND d.tipo = 'E'
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = d.id_fondo_cab AND d.id_fondo_cab <> ''
   WHERE r.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- An expense receipt (an expense order, cja_recibo_cab of tipo_recibo "E"): one row per line with
-- its concept and the fund that paid it, the header on every row: the receipt's series-number,
-- date, beneficiary, note, who authorised it ("GERENCIA" / "CONSEJO DE ADMINISTRACIÓN") and the
-- supporting document recorded with it (the received document of the same receipt series and
-- number; "NINGUNO" without one). An income order gives no rows.
DROP PROCEDURE IF EXISTS rpt_reciboegreso $$
CREATE PROCEDURE rpt_reciboegreso(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT c.id_registro, CONCAT(c.serie, '-', c.correlativo) AS recibo, c.fecemision, c.id_persona, c.numdni,
         c.ruc AS numruc, IF(TRIM(c.rsocial) <> '', TRIM(c.rsocial), IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), ''))
           AS beneficiario,
         c.glosa,
         CASE c.autoriza WHEN 'GR' THEN 'GERENCIA' WHEN 'CS' THEN 'CONSEJO DE ADMINISTRACIÓN' ELSE '' END AS autoriza,
         IF(r.id_documento IS NULL OR r.serie = 'XXXX' OR r.serie = '', 'NINGUNO', IFNULL(t.descripcion, ''))
           AS doc_sustento,
         IF(r.id_documento IS NULL OR r.serie = 'XXXX' OR r.serie = '', '', CONCAT(r.serie, '-', r.numero))
           AS num_sustento,
         CAST(c.monto AS DECIMAL(12,2)) AS total_doc, d.id_registro AS id_linea, d.id_concepto,
         IFNULL(k.desc_larga, '') AS concepto, IFNULL(f.descripcion, '') AS fondo,
         CAST(d.monto AS DECIMAL(12,2)) AS monto
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = d.id_fondo_cab AND d.id_fondo_cab <> ''
    LEFT JOIN ctb_doctrib_recibe_cab r
           ON r.id_serie = c.id_serie AND r.serrecibo = c.serie AND r.numrecibo = c.correlativo AND c.correlativo <> ''
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = r.id_doctrib
   WHERE c.id_registro = TRIM(p_id_orden) AND c.tipo_recibo = 'E'
   ORDER BY d.id_registro;
END $$

-- The documents issued between two dates (inclusive), one row per document: its kind
-- (tipo_documento "I" income, "E" expense, "N" credit note) and its name, number, holder, totals
-- and state; total_vigente is the total of a valid document and 0.00 of a cancelled one, for the
-- sums of the summary.
DROP PROCEDURE IF EXISTS rpt_docemitidos_x_periodo $$
CREATE PROCEDURE rpt_docemitidos_x_periodo(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT c.id_documento, c.tipo_documento,
         CASE c.tipo_documento WHEN 'I' THEN 'INGRESOS' WHEN 'E' THEN 'EGRESOS' WHEN 'N' THEN 'NOTAS DE CRÉDITO'
              ELSE c.tipo_documento END AS tipo_movimiento,
         IFNULL(t.descripcion, '') AS documento, c.serie, c.correlativo, c.fec_emision, c.id_persona, c.numdni,
         c.numruc, c.razsocial, CAST(c.subtotal AS DECIMAL(12,2)) AS subtotal,
         CAST(c.impuesto AS DECIMAL(12,2)) AS impuesto, CAST(c.total AS DECIMAL(12,2)) AS total,
         c.estado, IF(c.estado = 1, 'ACTIVO', 'ANULADO') AS desc_estado,
         CAST(IF(c.estado = 1, c.total, 0) AS DECIMAL(12,2)) AS total_vigente
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.fec_emision BETWEEN p_desde AND p_hasta
   ORDER BY c.tipo_documento DESC, c.id_documento;
END $$

-- ---------------------------------------------------------------- loans

-- The instalment schedule of a loan request (crd_prestamo) or of an aid request
-- (aux_registro_auxilio), one row per instalment by number, each with the request: kind, date,
-- applicant (id, identity number, name), guarantor's name (empty without one), the amount (the
-- amount requested of a loan, the amount paid out of an aid), payment mode and state, by value of
-- the instalment number ("99" before "100"). Loan and aid requests draw their ids with prefixes of
-- their own (CRD01 "P", CRD05 "A"); a row loaded before them may share an id, and the loan request
-- is then the one shown.
DROP PROCEDURE IF EXISTS aux_cronograma_prestamos $$
CREATE PROCEDURE aux_cronograma_prestamos(IN p_id_solicitud VARCHAR(10))
BEGIN
  SELECT q.id_solicitud, x.desc_tipo, x.fecsolicitud, x.id_solicitante, IFNULL(s.numdni, '') AS numdni,
         IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), '') AS solicitante,
         IFNULL(gen_apenom(g.apepat, g.apemat, g.nombres), '') AS garante,
         CAST(x.monto AS DECIMAL(12,2)) AS monto, x.forma_pago, q.id_registro, q.numpago, q.fecha_pago,
         CAST(q.capital AS DECIMAL(12,2)) AS capital, CAST(q.interes AS DECIMAL(12,2)) AS interes,
         CAST(q.total AS DECIMAL(12,2)) AS total, q.estado,
         CASE q.estado WHEN 'G' THEN 'ORDEN EMITIDA' WHEN 'S' THEN 'PENDIENTE' WHEN 'C' THEN 'PENDIENTE'
              ELSE q.estado END AS desc_estado
    FROM crd_prestamo_cronograma q
    JOIN (SELECT p.id_solicitud,
                 CASE p.tipo WHEN 'A' THEN 'AUX. ECONOMICO' WHEN 'M' THEN 'ASIST. SALUD' ELSE p.tipo END AS desc_tipo,
                 p.fecsolicitud, p.id_solicitante, p.id_garante, p.monto_solicitado AS monto,
                 CASE p.forma_pago WHEN 'D' THEN 'DIARIO' WHEN 'M' THEN 'MENSUAL' WHEN 'T' THEN 'UN SOLO PAGO' ELSE '' END
                   AS forma_pago
            FROM crd_prestamo p WHERE p.id_solicitud = TRIM(p_id_solicitud)
          UNION ALL
          SELECT a.id_solicitud,
                 CASE a.tipo_solicitud WHEN 'A' THEN 'INYECCIÓN DE CAPITAL' WHEN 'S' THEN 'ASISTENCIA DE SALUD'
                      WHEN 'M' THEN 'FALLECIMIENTO' ELSE a.tipo_solicitud END,
                 a.fecsolictud, a.id_solicitante, a.id_garante, a.monto_desembolo, 'CUOTAS'
            FROM aux_registro_auxilio a
           WHERE a.id_solicitud = TRIM(p_id_solicitud)
             AND NOT EXISTS (SELECT 1 FROM crd_prestamo p2 WHERE p2.id_solicitud = TRIM(p_id_solicitud))) x
      ON x.id_solicitud = q.id_solicitud
    LEFT JOIN gen_personas s ON s.id_persona = x.id_solicitante
    LEFT JOIN gen_personas g ON g.id_persona = x.id_garante AND x.id_garante <> ''
   WHERE q.id_solicitud = TRIM(p_id_solicitud)
   ORDER BY CHAR_LENGTH(q.numpago), q.numpago, q.id_registro;
END $$

-- ---------------------------------------------------------------- debts and member accounts

-- One row per income order with its person, period, number, amount, open balance and stall: the
-- columns of the layout the two prints below share.
CREATE OR REPLACE VIEW rpt_ordenes_persona AS
  SELECT c.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS persona, c.id_periodo,
         IFNULL(pe.nomperiodo, c.id_periodo) AS nomperiodo, CONCAT(c.serie, ' - ', c.correlativo) AS orden,
         c.fecemision, CAST(c.monto AS DECIMAL(12,2)) AS monto, CAST(c.saldo AS DECIMAL(12,2)) AS saldo,
         IFNULL(pu.codinterno, '') AS desc_puesto, c.id_registro
    FROM cja_recibo_cab c
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
   WHERE c.tipo_recibo = 'I' $$

-- The income orders issued between two dates (by issue date).
DROP PROCEDURE IF EXISTS rpt_cuentas_x_persona $$
CREATE PROCEDURE rpt_cuentas_x_persona(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT * FROM rpt_ordenes_persona
   WHERE fecemision BETWEEN p_desde AND p_hasta
   ORDER BY id_persona, id_periodo, id_registro;
END $$

-- One person's income orders that still owe.
DROP PROCEDURE IF EXISTS rpt_deuda_x_persona $$
CREATE PROCEDURE rpt_deuda_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT * FROM rpt_ordenes_persona
   WHERE id_persona = TRIM(p_id_persona) AND saldo > 0
   ORDER BY id_periodo, id_registro;
END $$

-- Every open income order line, one row each (the builder sums them per person): `tipo` "S" for a
-- member (an identifier beginning with "S"), "I" for a tenant or anyone else; `monto` the line's
-- open balance; `desc_tipo` the kind's heading.
DROP PROCEDURE IF EXISTS cja_deudas_acumuladas $$
CREATE PROCEDURE cja_deudas_acumuladas()
BEGIN
  SELECT c.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS persona,
         IF(c.id_persona LIKE 'S%', 'S', 'I') AS tipo, CAST(d.saldo AS DECIMAL(12,2)) AS monto,
         IF(c.id_persona LIKE 'S%', 'SOCIOS', 'INQUILINOS') AS desc_tipo
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
   WHERE c.tipo_recibo = 'I' AND d.saldo > 0
   ORDER BY c.id_persona, d.id_registro;
END $$

-- The same open lines with their concept (the builder sums them per person and concept).
DROP PROCEDURE IF EXISTS cja_deudas_acumuladas_x_concepto $$
CREATE PROCEDURE cja_deudas_acumuladas_x_concepto()
BEGIN
  SELECT c.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS persona, d.id_concepto,
         IFNULL(k.desc_larga, '') AS desc_concepto, CAST(d.saldo AS DECIMAL(12,2)) AS monto
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.tipo_recibo = 'I' AND d.saldo > 0
   ORDER BY c.id_persona, d.id_concepto, d.id_registro;
END $$

-- ---------------------------------------------------------------- contracts

-- The rental contracts in force: estado 1 (a finished or cancelled contract has another state),
-- whatever their dates, by end date.
DROP PROCEDURE IF EXISTS cont_lista_contratos_activos $$
CREATE PROCEDURE cont_lista_contratos_activos()
BEGIN
  SELECT k.cod_contrato, k.id_persona, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS persona,
         IFNULL(p.codinterno, '') AS puesto, k.fec_inicio, k.fec_fin, k.monto_mensual, k.monto_garantia,
         k.uso_local, k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas r ON r.id_persona = k.id_persona
    LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
   WHERE k.estado = 1
   ORDER BY k.fec_fin, k.cod_contrato;
END $$

-- Every contract of every person, past and present, by person name and then start date;
-- `desc_estado` "VIGENTE" for estado 1, else "FINALIZADO".
DROP PROCEDURE IF EXISTS cont_lista_contratos_x_personas $$
CREATE PROCEDURE cont_lista_contratos_x_personas()
BEGIN
  SELECT k.id_persona, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS persona, k.cod_contrato,
         IFNULL(p.codinterno, '') AS puesto, k.fec_inicio, k.fec_fin, k.monto_mensual,
         IF(k.estado = 1, 'VIGENTE', 'FINALIZADO') AS desc_estado, k.id_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas r ON r.id_persona = k.id_persona
    LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
   ORDER BY persona, k.id_persona, k.fec_inicio, k.id_contrato;
END $$

-- ---------------------------------------------------------------- parking

-- One day sheet of the live model as printed: its header (number, date, attendant, state) on
-- every line, then each line with the vehicle's type, colour and driver, shift and payment form in
-- words, and amount, by shift and plate.
DROP PROCEDURE IF EXISTS chc_rpt_plantilla $$
CREATE PROCEDURE chc_rpt_plantilla(IN p_id_plantilla VARCHAR(8))
BEGIN
  SELECT h.id_plantilla, h.fecha, IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), h.id_responsable) AS responsable,
         IF(h.estado = 2, 'CERRADA', 'ABIERTA') AS desc_estado, d.placa, IFNULL(t.descripcion, '') AS tipo_vehiculo,
         IFNULL(v.color, '') AS color, IFNULL(v.chofer, '') AS chofer,
         IF(d.tipo_estadia = 'D', 'DIURNO', 'NOCTURNO') AS turno,
         CASE d.forma_pago WHEN 'CT' THEN 'CONTADO' WHEN 'CR' THEN 'CREDITO' ELSE d.forma_pago END AS forma_pago,
         d.importe, d.id_regitro
    FROM chc_cochera_cabecera h
    JOIN chc_cochera_detalle d ON d.id_plantilla = h.id_plantilla
    LEFT JOIN chc_vehiculos v ON v.placa = d.placa
    LEFT JOIN chc_tipoautos t ON t.id_tipo = v.tipo
    LEFT JOIN gen_personal s ON s.numdni = h.id_responsable
   WHERE h.id_plantilla = TRIM(p_id_plantilla)
   ORDER BY d.tipo_estadia DESC, d.placa, d.id_regitro;
END $$

-- ---------------------------------------------------------------- management service (Gerencia)

-- Every electricity ("L") and water ("A") reading of the year's periods (yyyy01 to yyyy12). A
-- reading belongs to the year of its own period. The holder is the person of the order that
-- billed the reading (its first order line naming it, else the line the reading names) and, for
-- a reading not billed yet, the stall's current holder (blank without one). `monto_facturar` is
-- the amount the reading was priced at; `mon_saldo` is what is still owed of the order line that
-- billed it (0 while nothing billed it). By stall, period and kind.
DROP PROCEDURE IF EXISTS ger_med_serv $$
CREATE PROCEDURE ger_med_serv(IN p_anio VARCHAR(4))
BEGIN
  DECLARE v_desde VARCHAR(6) DEFAULT CONCAT(p_anio, '01');
  DECLARE v_hasta VARCHAR(6) DEFAULT CONCAT(p_anio, '12');
  SELECT IFNULL(c.id_persona, IFNULL(v.id_socio, '')) AS id_persona,
         IFNULL(gen_apenom(h.apepat, h.apemat, h.nombres), '') AS apenompersona,
         r.id_puesto, IFNULL(IFNULL(NULLIF(TRIM(p.descripcion), ''), p.codinterno), '') AS desc_puesto,
         r.tipo, r.id_periodo, r.med_anterior, r.medida, r.calc_consumo,
         CAST(r.monto_facturar AS DECIMAL(12,2)) AS monto_facturar,
         CAST(IFNULL(d.saldo, 0) AS DECIMAL(12,2)) AS mon_saldo
    FROM (SELECT 'L' AS tipo, e.id_puesto, e.id_periodo, e.med_anterior, e.medida, e.calc_consumo, e.monto_facturar,
                 IFNULL((SELECT MIN(l.id_registro) FROM cja_recibo_det l WHERE l.id_medluz = e.id_registro),
                        NULLIF(TRIM(e.id_detrec), '')) AS linea
            FROM gen_consumo_electrico e WHERE e.id_periodo BETWEEN v_desde AND v_hasta
          UNION ALL
          SELECT 'A', a.id_puesto, a.id_periodo, a.med_anterior, a.medida, a.calc_consumo, a.monto_facturar,
                 IFNULL((SELECT MIN(l.id_registro) FROM cja_recibo_det l WHERE l.id_medagua = a.id_registro),
                        NULLIF(TRIM(a.id_detrec), ''))
            FROM gen_consumo_agua a WHERE a.id_periodo BETWEEN v_desde AND v_hasta) r
    LEFT JOIN cja_recibo_det d ON d.id_registro = r.linea
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_vinculo_actual v ON v.id_puesto = r.id_puesto
    LEFT JOIN gen_personas h ON h.id_persona = IFNULL(c.id_persona, v.id_socio)
    LEFT JOIN gen_puestos p ON p.id_puesto = r.id_puesto
   ORDER BY r.id_puesto, r.id_periodo, r.tipo;
END $$

-- Every line of every active issued document (cancelled documents and lines left out): the
-- document, its kind `tipo_movim` ("I" income, "E" expense), `perejecuta` the period (yyyymm) of
-- the line's cash movement or, without one, of the document's issue date, the line's concept and
-- its total. By document and line.
DROP PROCEDURE IF EXISTS all_todos_documentos_emitidos $$
CREATE PROCEDURE all_todos_documentos_emitidos()
BEGIN
  SELECT c.id_documento, c.tipo_documento AS tipo_movim, IFNULL(t.descripcion, '') AS docemitido, c.serie,
         c.correlativo, c.fec_emision, c.id_persona, c.razsocial,
         DATE_FORMAT(IF(d.fecmovcj > '1900-01-01', d.fecmovcj, c.fec_emision), '%Y%m') AS perejecuta,
         d.id_concepto, IFNULL(NULLIF(TRIM(k.desc_larga), ''), d.desc_concepto) AS desc_concepto,
         CAST(d.total AS DECIMAL(12,2)) AS total, d.id_registro
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.estado = 1 AND d.estado = 1
   ORDER BY c.id_documento, d.id_registro;
END $$

-- ---------------------------------------------------------------- accounting exports

-- The ledger links kept on each concept (twelve X name none): one row per concept and link that
-- names an account, with the account's name (blank for an account the chart no longer has), by
-- concept and link.
DROP PROCEDURE IF EXISTS ctb_rpt_amarres_concepto_ctactable $$
CREATE PROCEDURE ctb_rpt_amarres_concepto_ctactable()
BEGIN
  SELECT x.id_concepto, x.desc_larga, x.orden, x.amarre, x.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta
    FROM (SELECT k.id_concepto, k.desc_larga, p.orden, p.amarre,
                 TRIM(CASE p.orden WHEN 1 THEN k.db_provic WHEN 2 THEN k.hb_provic WHEN 3 THEN k.db_movcja
                                   WHEN 4 THEN k.hb_movcja WHEN 5 THEN k.db_reconoc WHEN 6 THEN k.hb_reconoc
                                   ELSE k.id_ctactb END) AS id_cuenta
            FROM cja_conceptos k
           CROSS JOIN (SELECT 1 AS orden, 'DEBE PROVISION' AS amarre UNION ALL SELECT 2, 'HABER PROVISION'
                       UNION ALL SELECT 3, 'DEBE MOVIMIENTO CAJA' UNION ALL SELECT 4, 'HABER MOVIMIENTO CAJA'
                       UNION ALL SELECT 5, 'DEBE RECONOCIMIENTO' UNION ALL SELECT 6, 'HABER RECONOCIMIENTO'
                       UNION ALL SELECT 7, 'CUENTA CONTABLE') p) x
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = x.id_cuenta
   WHERE x.id_cuenta <> '' AND x.id_cuenta <> 'XXXXXXXXXXXX'
   ORDER BY x.id_concepto, x.orden;
END $$

-- Every concept of the catalogue with its flags and the accounts of its fixed slots
-- (ctb_confg_conceptos), blank for a slot without an account or a concept without a row; the
-- slot "Haber Caja Ingreso Afecto" is not listed. The concept's `estado` last. By concept.
DROP PROCEDURE IF EXISTS cja_rpt_configuracion_conceptos $$
CREATE PROCEDURE cja_rpt_configuracion_conceptos()
BEGIN
  SELECT k.id_concepto, k.desc_larga, k.ahorro, k.ingreso, k.egreso, k.afecto_impuesto,
         IFNULL(NULLIF(c.db_provic_afecto, '000000000000'), '') AS debe_provis_afecto,
         IFNULL(NULLIF(c.db_provic_impuesto, '000000000000'), '') AS debe_provis_impuesto,
         IFNULL(NULLIF(c.hb_provic_afecto, '000000000000'), '') AS haber_provis_afecto,
         IFNULL(NULLIF(c.hb_provic_impuesto, '000000000000'), '') AS haber_provis_impuesto,
         IFNULL(NULLIF(c.db_provic_fracc, '000000000000'), '') AS debe_provis_fracc,
         IFNULL(NULLIF(c.hb_provic_fracc, '000000000000'), '') AS haber_provis_facc,
         IFNULL(NULLIF(c.hb_provic_frac_capital, '000000000000'), '') AS haber_provis_frac_capital,
         IFNULL(NULLIF(c.db_caja_afecto, '000000000000'), '') AS debe_movcja,
         IFNULL(NULLIF(c.hb_caja_afecto, '000000000000'), '') AS haber_movcja,
         IFNULL(NULLIF(c.db_caja_ingreso, '000000000000'), '') AS debe_caja_ingreso,
         IFNULL(NULLIF(c.hb_caja_ing_impuesto, '000000000000'), '') AS haber_caja_ingreso_impuesto,
         IFNULL(NULLIF(c.db_cta_banco, '000000000000'), '') AS debe_cuenta_banco,
         IFNULL(NULLIF(c.db_reconoc, '000000000000'), '') AS debe_reconoc,
         IFNULL(NULLIF(c.hb_reconoc, '000000000000'), '') AS haber_reconoc,
         k.estado
    FROM cja_conceptos k
    LEFT JOIN ctb_confg_conceptos c ON c.id_concepto = k.id_concepto
   ORDER BY k.id_concepto;
END $$

-- The fine concepts of the pending-payment board: every concept whose long description holds
-- "MULTA", with every one whose long description holds "HUMO", each once, trimmed.
DROP PROCEDURE IF EXISTS rpt_conceptos_multa $$
CREATE PROCEDURE rpt_conceptos_multa()
BEGIN
  SELECT TRIM(id_concepto) AS id_concepto FROM cja_conceptos WHERE desc_larga LIKE '%MULTA%'
  UNION
  SELECT TRIM(id_concepto) FROM cja_conceptos WHERE desc_larga LIKE '%HUMO%'
  ORDER BY id_concepto;
END $$

DELIMITER ;
