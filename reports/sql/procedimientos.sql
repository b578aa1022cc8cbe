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

DELIMITER ;
