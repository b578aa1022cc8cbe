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

-- Every issued document of kind "I" (income) or "E" (expense), as the lists of issued documents
-- show it: its period (yyyymm of the issue date) and the period's name, the document type's name,
-- "ACTIVO" or "ANULADO", the users who wrote and cancelled it by name, "CONTADO" for cash ("CT0")
-- and "CREDITO <n> DIAS" for credit, the due date, "INGRESO"/"EGRESO", who authorised an egress,
-- the supporting document's type name and the stall's internal code. By issue date and number.
DROP PROCEDURE IF EXISTS docemitido_listado $$
CREATE PROCEDURE docemitido_listado()
BEGIN
  SELECT c.tipo_documento, DATE_FORMAT(c.fec_emision, '%Y%m') AS id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo,
         IFNULL(t.descripcion, '') AS docemitido, c.serie, c.correlativo, c.fec_emision, c.id_persona, c.numdni,
         c.numruc, c.razsocial, CAST(c.subtotal AS DECIMAL(12,2)) AS subtotal,
         CAST(c.impuesto AS DECIMAL(12,2)) AS impuesto, CAST(c.total AS DECIMAL(12,2)) AS total,
         IF(c.estado = 1, 'ACTIVO', 'ANULADO') AS desc_estado, IFNULL(ug.nombre_usuario, c.id_user_genera) AS generado_por,
         IFNULL(ua.nombre_usuario, c.id_user_anula) AS anulado_por, c.fec_anula, c.glosa,
         CASE WHEN c.fpago = 'CT0' THEN 'CONTADO'
              WHEN c.fpago REGEXP '^C[0-9]{2}$' THEN CONCAT('CREDITO ', CAST(SUBSTRING(c.fpago, 2) AS UNSIGNED), ' DIAS')
              ELSE '' END AS forma_pago,
         c.fecvenc, IF(c.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS desc_tmovimiento,
         CASE c.autoriza WHEN 'CS' THEN 'CONCEJO DE ADMINISTRACIÓN' WHEN 'GR' THEN 'GERENCIA' ELSE '' END AS desc_autoriza,
         IFNULL(ts.descripcion, '') AS docsustento, c.serdoc_sustento, c.numdoc_sutento,
         IFNULL(IFNULL(NULLIF(TRIM(p.codinterno), ''), NULLIF(c.id_puesto, '')), '') AS desc_puesto, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN prg_periodo pe ON pe.id_periodo = DATE_FORMAT(c.fec_emision, '%Y%m')
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento AND c.id_doc_sustento <> ''
    LEFT JOIN seg_usuarios ug ON ug.id_usuario = c.id_user_genera AND c.id_user_genera <> ''
    LEFT JOIN seg_usuarios ua ON ua.id_usuario = c.id_user_anula AND c.id_user_anula <> ''
    LEFT JOIN gen_puestos p ON p.id_puesto = c.id_puesto AND c.id_puesto <> ''
   WHERE c.tipo_documento IN ('I', 'E')
   ORDER BY c.fec_emision, c.id_doctrib, c.serie, c.correlativo, c.id_documento;
END $$

DELIMITER ;
