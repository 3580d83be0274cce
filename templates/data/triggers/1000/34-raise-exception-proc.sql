create procedure qorva_raise_except(err int,msg varchar(255))
  raise exception err,0,msg;
end procedure;
