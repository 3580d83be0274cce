CREATE %PhysProp(PUBLIC) ROLLBACK SEGMENT %DpoName
       %PhysProp(TABLESPACE)
       %PhysPropGroup(STORAGE)
;
