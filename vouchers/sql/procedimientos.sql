-- Payment desk: the queries of the DocEmitir data service. The record-level procedures of the
-- issued-document tables are generated.
DELIMITER $$

-- A person's collection orders, newest first. The stall shows its internal code (its id when it
-- has none, empty for an order without stall); the three shown columns come first.
DROP PROCEDURE IF EXISTS cobros_recibos_x_persona $$
CREATE PROCEDURE cobros_recibos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT IF(c.idpuesto = '', '', IFNULL(NULLIF(TRIM(pu.codinterno), ''), c.idpuesto)) AS puesto,
         CONCAT(TRIM(c.serie), ' - ', TRIM(c.correlativo)) AS orden, c.fecemision,
         c.monto, c.saldo, c.fvencimiento, c.id_registro, c.idpuesto
    FROM cja_recibo_cab c
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
   WHERE c.id_persona = TRIM(p_id_persona)
   ORDER BY c.fecemision DESC, c.id_registro DESC;
END $$

-- An order's lines in the order they were written. The additional text is the line's period
-- name (the order's period when the line has none); null when neither names a known period.
DROP PROCEDURE IF EXISTS ctb_detalle_recibo $$
CREATE PROCEDURE ctb_detalle_recibo(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS descripcion, pe.nomperiodo AS adic_concepto, d.monto, d.saldo,
         IF(d.id_periodo = '', c.id_periodo, d.id_periodo) AS id_periodo, d.id_concepto, d.id_registro
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE d.id_cabecera = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

DELIMITER ;
