/* The statements the ward-management program runs through embedded SQL;
   :code_ind marks a ward code the form left empty. */
delete from bed where ward_code = :code indicator :code_ind and admission_no is null
\p\g
delete from audit_trail where changed < :cutoff
\p\g
