-- Rental contracts as a registration leaves them, registered through gen_registrar_contrato on
-- dates around the day of installation: the tenant of B-02 in the fourth month of a year's lease,
-- and the tenant of C-01 whose year ended last month and who is still to be terminated (the
-- start-up alert lists it). The months already due are billed by the rent job's procedure, as the
-- program's start-up does.

-- B-02's tenant held it by a plain assignment; the contract brings its own.
UPDATE gen_socio_puesto SET estado = 0 WHERE id_registro = '0000000004' AND id_puesto = '00004' AND estado = 1;

SET @zv_inicio1 = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 3 MONTH;
CALL gen_registrar_contrato('45879632', 'JR. LOS OLIVOS 245', '00004', 'VENTA DE ABARROTES', @zv_inicio1,
                            @zv_inicio1 + INTERVAL 12 MONTH - INTERVAL 1 DAY, 380.00, 760.00, 1,
                            @zv_inicio1 - INTERVAL 4 DAY, 'N', 1, 0.00, 'US001');
SET @zv_inicio2 = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 12 MONTH;
CALL gen_registrar_contrato('47125836', 'AV. GRAU 1020', '00005', 'VENTA DE FRUTAS', @zv_inicio2,
                            @zv_inicio2 + INTERVAL 12 MONTH - INTERVAL 1 DAY, 280.00, 560.00, 1,
                            @zv_inicio2 - INTERVAL 6 DAY, 'N', 1, 0.00, 'US001');

DELIMITER $$
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_mes VARCHAR(10);
  DECLARE c CURSOR FOR
    SELECT id_registro FROM gen_contratos_detalle
     WHERE id_cabrecibo = '' AND id_detrecibo = '' AND fec_emitir <= CURDATE() ORDER BY fec_inicio, id_registro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  meses: LOOP
    FETCH c INTO v_mes;
    IF v_fin = 1 THEN LEAVE meses; END IF;
    CALL cont_facturar_mes(v_mes, gen_parametro('cja18'), gen_parametro('cja04'), 'US002');
  END LOOP;
  CLOSE c;
END $$
DELIMITER ;
