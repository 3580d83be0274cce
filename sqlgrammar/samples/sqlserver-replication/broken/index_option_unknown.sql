-- stops at 2:54 IDENTIFIER
create clustered index part_x on part (part_no) with pad_index, fillfactor = 80
go
