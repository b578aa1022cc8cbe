DELIMITER $$

-- The order lines a fractioning took over: the order, its dates, the concept and the amount.
DROP PROCEDURE IF EXISTS cja_items_fraccionamiento $$
CREATE PROCEDURE cja_items_fraccionamiento(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT IFNULL(CONCAT(c.serie, '-', c.correlativo), i.id_caborder) AS id_orden, c.fecemision, c.fvencimiento,
         i.id_item AS id_concepto, i.concepto, i.monto, i.id_caborder, i.id_detorden, i.id_registro
    FROM cja_refinac_items i
    LEFT JOIN cja_recibo_cab c ON c.id_registro = i.id_caborder
   WHERE i.id_refinac = TRIM(p_id_refinac)
   ORDER BY i.id_registro;
END $$

-- A fractioning's instalments in their order; id_documento is empty until the instalment is billed.
DROP PROCEDURE IF EXISTS ref_cuotas_x_refinac $$
CREATE PROCEDURE ref_cuotas_x_refinac(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT numcuota, fecprograc, monto, id_documento, id_registro, id_refinac
    FROM cja_refinac_cuotas
   WHERE id_refinac = TRIM(p_id_refinac)
   ORDER BY numcuota, id_registro;
END $$

DELIMITER ;
