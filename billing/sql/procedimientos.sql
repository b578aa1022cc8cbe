DELIMITER $$

-- The value set in force of a concept (no row when it has none).
DROP PROCEDURE IF EXISTS cja_obtener_valor_actual_concepto $$
CREATE PROCEDURE cja_obtener_valor_actual_concepto(IN p_id_concepto VARCHAR(4))
BEGIN
  SELECT id_registro, id_concepto, fec_inicio, fec_fin, monto, estado
    FROM cja_seteo_conceptos
   WHERE id_concepto = TRIM(p_id_concepto) AND estado = 1
   ORDER BY fec_inicio DESC, id_registro DESC
   LIMIT 1;
END $$

DELIMITER ;
