{ The statements of the depot program (DEPOT.EC) as the ESQL/C
  preprocessor sees them: host variables and their indicators. }
SELECT name, company, phone FROM customer WHERE cust_no = :cust_no;
UPDATE customer SET company = :company :company_ind, phone = :phone INDICATOR :phone_ind
  WHERE cust_no = :cust_no;
INSERT INTO hire (contract_no, item_no, out_at, due_back)
  VALUES (:contract, :item, CURRENT YEAR TO MINUTE, :due_back);
UPDATE hire SET back_at = :back_at INDICATOR :back_null
  WHERE contract_no = :contract AND item_no = :item;
EXECUTE PROCEDURE hire_days (:contract, :item) INTO :days;
